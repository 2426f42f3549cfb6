// What the window shows around its own texts: the manual when no PDF viewer takes it, the toolkit's
// own dialogs in the window's language, and the busy cursor while the altimeter is read.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

#include "core/language.h"
#include "support/window_fixture.h"
#include "ui/busy_cursor.h"
#include "ui/help_window.h"

using namespace alt;
using alt::test::WindowFixture;

namespace {

QString CancelButtonText() {
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

// The shape of the cursor the application shows over its windows, or -1 for the windows' own.
int OverrideShape() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor == nullptr ? -1 : int(cursor->shape());
}

} // namespace

class TestHelpAndDialogLanguage : public QObject {
    Q_OBJECT
  private slots:
    void manualWithoutViewerIsShownInTheProgramsWindow();
    void manualInAViewerOpensNoWindow();
    void toolkitDialogsSpeakTheWindowsLanguage();
    void busyCursorWhileTheAltimeterIsReadButNotOverItsDialogs();
};

void TestHelpAndDialogLanguage::manualWithoutViewerIsShownInTheProgramsWindow() {
    // The test program's folder holds no manual PDF, and no PDF viewer is asked: the program's own
    // window shows the manual's text and names the missing PDF.
    for (const Language language : {Language::English, Language::Polish}) {
        WindowFixture f("default", language);
        f.Window().Help1Click();
        QVERIFY(f.prompts.messages.empty());
        auto* help = f.Window().findChild<ui::HelpWindow*>();
        QVERIFY(help != nullptr);
        QVERIFY(help->isVisible());
        const bool english = language == Language::English;
        QCOMPARE(help->windowTitle(), english ? QStringLiteral("User manual") : QStringLiteral("Instrukcja"));
        QVERIFY(help->Text().startsWith(english ? QStringLiteral("ORVEK Altimeter — user manual")
                                                : QStringLiteral("Altimetr ORVEK")));
        QVERIFY(help->Note().startsWith(english ? QStringLiteral("The manual's PDF file is missing: ")
                                                : QStringLiteral("Brak pliku instrukcji PDF: ")));
        QVERIFY(help->Note().endsWith(english ? QStringLiteral("Altimeter_Orvek_Help_English.pdf")
                                              : QStringLiteral("Altimetr_Orvek_Help_Polski.pdf")));
        // Help again raises the same window.
        f.Window().Help1Click();
        QCOMPARE(f.Window().findChildren<ui::HelpWindow*>().size(), 1);
    }
}

void TestHelpAndDialogLanguage::manualInAViewerOpensNoWindow() {
    QWidget owner;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Altimeter_Orvek_Help_English.pdf"));
    QFile(pdf).open(QIODevice::WriteOnly);
    QStringList opened;
    ui::ShowManual(&owner, Language::English, pdf, [&opened](const QString& path) {
        opened << path;
        return true;
    });
    QCOMPARE(opened, QStringList{pdf});
    QVERIFY(owner.findChild<ui::HelpWindow*>() == nullptr);
    // A viewer that does not take it (none installed): the window, which says so and names the PDF.
    ui::ShowManual(&owner, Language::English, pdf, [](const QString&) { return false; });
    auto* help = owner.findChild<ui::HelpWindow*>();
    QVERIFY(help != nullptr);
    QCOMPARE(help->Note(),
             QStringLiteral("No PDF viewer was found. The manual as PDF: ") + QDir::toNativeSeparators(pdf));
    QVERIFY(help->Text().contains(QStringLiteral("Connecting the altimeter")));
}

void TestHelpAndDialogLanguage::toolkitDialogsSpeakTheWindowsLanguage() {
    WindowFixture f("default", Language::Polish);
    QCOMPARE(CancelButtonText(), QStringLiteral("Anuluj"));
    f.Window().English1Click();
    QCOMPARE(CancelButtonText(), QStringLiteral("Cancel"));
    f.Window().Polski1Click();
    QCOMPARE(CancelButtonText(), QStringLiteral("Anuluj"));
}

void TestHelpAndDialogLanguage::busyCursorWhileTheAltimeterIsReadButNotOverItsDialogs() {
    WindowFixture f("default");
    std::vector<int> shapes;
    f.prompts.onRepaint = [&shapes] { shapes.push_back(OverrideShape()); };
    QCOMPARE(OverrideShape(), -1);
    f.Window().B_Odczyt_AltimetruClick();
    QVERIFY(!shapes.empty());
    for (const int shape : shapes)
        QCOMPARE(shape, int(Qt::BusyCursor));
    QCOMPARE(OverrideShape(), -1);

    // A modal dialog opened by a busy command gets the ordinary cursor until it closes.
    {
        const ui::BusyCursor busy;
        QDialog dialog(&f.Window());
        dialog.setModal(true);
        dialog.show();
        QCOMPARE(OverrideShape(), int(Qt::ArrowCursor));
        dialog.hide();
        QCOMPARE(OverrideShape(), int(Qt::BusyCursor));
    }
    QCOMPARE(OverrideShape(), -1);
}

QTEST_MAIN(TestHelpAndDialogLanguage)
#include "test_help_and_dialog_language.moc"
