// The version check started by the main window, against a site served on 127.0.0.1: a language switch
// while the check runs gives the new-version window and its change description in the new language.
#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSettings>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <future>

#include "../update/test_http_server.h"
#include "core/texts.h"
#include "support/window_fixture.h"
#include "ui/new_version_dialog.h"

using namespace alt;

class TestVersionCheckWindow : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void languageSwitchDuringTheCheck();
};

void TestVersionCheckWindow::initTestCase() {
    // The check uses the system's proxy settings; the site here is local.
    for (const char* name :
         {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
}

void TestVersionCheckWindow::languageSwitchDuringTheCheck() {
    test::TestHttpServer server;
    // The check waits at its package link until the user has switched the language.
    std::promise<void> switched;
    const std::shared_future<void> switchedFuture = switched.get_future().share();
    bool released = false;
    const auto release = qScopeGuard([&] {
        if (!released) switched.set_value();
    });
    std::atomic<bool> checking{false};
    test::TestAnswer package(200, "PK");
    package.OnRequest = [&checking, switchedFuture] {
        checking = true;
        switchedFuture.wait_for(std::chrono::minutes(1)); // bounded only so that a failed test ends
    };
    server.Answer("/d/Altimeter_Orvek_All_2026.12e.zip", package);
    server.Answer("/p/Altimeter_zmiany_PL.txt", "polski");
    server.Answer("/p/Altimeter_changes_EN.txt", "english");
    server.Answer("/index.php/downloads/", "<a href=\"/d/Altimeter_Orvek_All_2026.12e.zip\">x</a>"
                                           "<a href=\"/p/Altimeter_zmiany_PL.txt\">x</a>"
                                           "<a href=\"/p/Altimeter_changes_EN.txt\">x</a>");

    test::WindowFixture f; // Polish
    QCOMPARE(f.Model().LanguageIndex, Language::Polish);
    {
        QSettings ini(QString::fromStdString(f.Path("settings.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("UpdateCheck"), QStringLiteral("1"));
        ini.setValue(QStringLiteral("UpdateSite"), QString::fromStdString(server.Base()));
    }

    QString title, changeLog, button;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || dialog->objectName() != QStringLiteral("NewVersionForm")) return;
        poll.stop();
        title = dialog->windowTitle();
        changeLog = dialog->findChild<QPlainTextEdit*>(QStringLiteral("MemoChanges"))->toPlainText();
        button = dialog->findChild<QWidget*>(QStringLiteral("ButtonRemind"))->property("text").toString();
        dialog->done(ui::kResultRemind);
    });
    poll.start();

    f.Window().FormCreate();
    QTRY_VERIFY(checking.load());
    f.Window().English1Click();
    released = true;
    switched.set_value();

    QTRY_VERIFY(!title.isEmpty());
    QCOMPARE(title, QString::fromUtf8(text::UpdCaption.Pick(alt::Language::English)));
    QCOMPARE(button, QString::fromUtf8(text::UpdRemind.Pick(alt::Language::English)));
    QCOMPARE(changeLog, QStringLiteral("english"));
}

QTEST_MAIN(TestVersionCheckWindow)
#include "test_version_check_window.moc"
