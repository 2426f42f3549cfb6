// Window titles and box captions as the X server holds them. The toolkit can add to a title on its way
// to the server (it appends the application's display name on X11 and Wayland), which windowTitle()
// never shows and the offscreen platform never does: so this test runs on xcb, under the private X
// server that ctest starts for it, and reads _NET_WM_NAME, the property window managers show, back
// from the server. Without an X server it falls back to offscreen and skips.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "core/texts.h"
#include "support/window_fixture.h"
#include "ui/application.h"
#include "ui/new_version_dialog.h"
#include "ui/qt_prompts.h"
#include "update/version_check.h"

using namespace alt;

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The window's _NET_WM_NAME as the server has it. The request goes over the toolkit's own connection,
// after the toolkit's title change, so the server answers with that change applied.
QString ServerTitle(const QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || window->windowHandle() == nullptr) return QStringLiteral("<no X window>");
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->windowHandle()->winId());
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, id, Atom(connection, "_NET_WM_NAME"), Atom(connection, "UTF8_STRING"), 0, 1024);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply) return QStringLiteral("<no reply>");
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get()));
}

// Runs `open`, which shows a modal dialog and waits for it; reads the dialog's title from the server
// once it is up and closes it.
QString TitleOfModal(const std::function<void()>& open) {
    QString title = QStringLiteral("<no dialog>");
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible() || dialog->windowHandle() == nullptr) return;
        poll.stop();
        title = ServerTitle(dialog);
        dialog->done(QDialog::Rejected);
    });
    poll.start();
    open();
    return title;
}

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

class TestWindowTitles : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void mainWindowInBothLanguages();
    void messageBoxCaptions_data();
    void messageBoxCaptions();
    void printerSetupAndNewVersionWindows();
};

void TestWindowTitles::initTestCase() {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        QSKIP("no X server: the titles are read back from one (ctest runs this test under xvfb-run)");
}

void TestWindowTitles::mainWindowInBothLanguages() {
    test::WindowFixture f;
    QVERIFY(QTest::qWaitForWindowExposed(&f.Window()));
    QCOMPARE(ServerTitle(&f.Window()), Q(caption::WindowTitle.Pick(alt::Language::Polish)));
    f.Window().English1Click();
    QCOMPARE(ServerTitle(&f.Window()), Q(caption::WindowTitle.Pick(alt::Language::English)));
}

void TestWindowTitles::messageBoxCaptions_data() {
    QTest::addColumn<QString>("caption");
    QTest::newRow("problem, Polish") << Q(text::CaptionProblem.Pick(alt::Language::Polish));
    QTest::newRow("problem, English") << Q(text::CaptionProblem.Pick(alt::Language::English));
    QTest::newRow("save, Polish") << Q(text::CaptionSave.Pick(alt::Language::Polish));
}

void TestWindowTitles::messageBoxCaptions() {
    QFETCH(QString, caption);
    QWidget owner;
    ui::QtPrompts prompts(&owner, {});
    QCOMPARE(TitleOfModal([&] { prompts.Message("text", caption.toStdString(), Buttons::Ok); }), caption);
    // The toolkit's error report has the program's name as its caption, and nothing more.
    QCOMPARE(TitleOfModal([&] { prompts.Error("cannot open"); }), QStringLiteral("Altimetr"));
}

void TestWindowTitles::printerSetupAndNewVersionWindows() {
    test::WindowFixture f;
    QCOMPARE(TitleOfModal([&] { f.Window().UstawDrukarke1Click(); }),
             Q(caption::PrinterSetup.Pick(alt::Language::Polish)));

    update::VersionCheckResult result;
    result.NewVersion = "2026.12e";
    for (Language language : kLanguages) {
        std::unique_ptr<QDialog> dialog(BuildNewVersionDialog(&f.Window(), result, language));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(ServerTitle(dialog.get()), Q(text::UpdCaption.Pick(language)));
    }
}

int main(int argc, char** argv) {
    // This test is about the X11 platform whatever the environment asks for; without a display the
    // toolkit takes the next platform in the list and the test skips.
    qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
    QApplication app(argc, argv);
    ui::SetUpApplication();
    TestWindowTitles test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_titles.moc"
