// The main window at start-up, its controls, the two languages and the layout on resize.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include "core/language.h"
#include "core/log.h"
#include "core/version.h"
#include "files/parameter_block.h"
#include "support/window_fixture.h"
#include "ui/chart_view.h"
#include "ui/logic/form_layout.h"

using namespace alt;
using alt::test::WindowFixture;

// Builds the main window through WindowFixture and checks names, captions, ticks, control places,
// menus, both languages, the log and the layout after a resize. A test acts on the window through
// its click handlers or actions, then compares widgets, the chart model and byte 16 of the
// parameter file, where 0 is Polish and 1 English. Restart() opens a second window to show what
// was stored. A slot ending in _data feeds rows to the test of the same name. Tests that need a
// window make their own fixture, so no window state passes between them.
class TestMainWindow : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test finds the private slots through the meta-object and runs them in this order. A slot
    // whose name ends in _data is not a test itself: it runs first, and each row it adds starts
    // the test of that name once.
    void firstStartWithoutParameterFile();
    void controlsKeepTheirDesign_data();
    void controlsKeepTheirDesign();
    void languageSwitchIsStoredAndRestored();
    void languageSwitchRenamesGroupsAndMessages();
    void menuBarInBothLanguages();
    void languageOptionIsForThisRunOnly();
    void formResizeArithmetic_data();
    void formResizeArithmetic();
    void formResizeMovesTheWidgets();
    void buttonsAndMenusGoToTheLog();
};

void TestMainWindow::firstStartWithoutParameterFile() {
    WindowFixture f;
    auto& w = f.Window();
    QCOMPARE(w.objectName(), QStringLiteral("Altimetr_BMP"));
    // Adjacent literals join at compile time, so ALTIMETR_VERSION has to be a macro for a string
    // literal. The expected title follows a version change by itself, while its runs of blanks are
    // compared exactly.
    QCOMPARE(w.windowTitle(), QStringLiteral("Altimetr Wszystkie altimetru    Ver. " ALTIMETR_VERSION
                                             " FTDI    zgodne z EDIC-FAI"));
    QVERIFY(f.Action("Polski1")->isChecked());
    QVERIFY(!f.Action("English1")->isChecked());
    QVERIFY(f.Action("Przyspieszenie1")->isChecked());
    QVERIFY(f.Action("Porownanie1")->isChecked());
    QVERIFY(!f.Action("Warto1")->isChecked());
    QVERIFY(f.Chart().Series(2).active);
    QCOMPARE(f.State().Work.FlightTemperature, 20.0f);
    QCOMPARE(f.Model().LanguageIndex, Language::Polish);
    // Of these two boxes only the competitor's number can be typed in at start. The temperature
    // box opens up later, when a flight is loaded from a file.
    QVERIFY(f.Edit("E_TempGl")->isReadOnly());
    QVERIFY(!f.Edit("E_NrZawodnika")->isReadOnly());
    QCOMPARE(w.findChild<QPushButton*>("B_Odczyt_Altimetru")->text(), QStringLiteral("Odczyt Altimetru"));
    QCOMPARE(w.findChild<QGroupBox*>("GroupB_Alt")->title(), QStringLiteral("Altimetr"));
    QCOMPARE(w.findChild<QGroupBox*>("GroupB_Por")->title(), QStringLiteral("Plik"));
    QCOMPARE(f.Action("Widok1")->text(), QStringLiteral("Wykresy"));
    QCOMPARE(f.Chart().Series(1).title, std::string("Wysokosc"));
    QCOMPARE(f.Chart().Series(1).Count(), 0);
    QCOMPARE(f.Chart().titleLines, std::vector<std::string>{"            Wysokosc / Altitude"});
    // The four notices stay hidden until a command shows them.
    QVERIFY(!f.Edit("E_PobDan")->isVisible());
    QVERIFY(!f.Edit("ECzekaj")->isVisible());
    QVERIFY(!f.Edit("EUstawieniaOK")->isVisible());
}

// Each row gives an edit's object name, its parent's object name, its rectangle inside that parent
// and whether it refuses typing. The column types must match the values streamed in and the QFETCH
// types in the test, or Qt Test aborts. Plain literals are fine for the QString columns, as Qt
// Test turns a const char* into a QString.
void TestMainWindow::controlsKeepTheirDesign_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("E_MaxGl") << "E_MaxGl"
                             << "GroupB_Alt" << QRect(13, 32, 68, 27) << true;
    // The one row with readOnly false: the competitor's number is entered by hand, while the other
    // fourteen boxes only show values.
    QTest::newRow("E_NrZawodnika") << "E_NrZawodnika"
                                   << "GroupB_Alt" << QRect(104, 32, 57, 26) << false;
    QTest::newRow("E_TempGl") << "E_TempGl"
                              << "GroupB_Alt" << QRect(189, 32, 68, 24) << true;
    QTest::newRow("EMinimum") << "EMinimum"
                              << "GroupB_Alt" << QRect(13, 80, 68, 25) << true;
    QTest::newRow("E_NrSeryjny") << "E_NrSeryjny"
                                 << "GroupB_Alt" << QRect(104, 80, 57, 25) << true;
    QTest::newRow("E_probkGl") << "E_probkGl"
                               << "GroupB_Alt" << QRect(188, 80, 61, 24) << true;
    QTest::newRow("E_Max_Por") << "E_Max_Por"
                               << "GroupB_Por" << QRect(13, 32, 68, 25) << true;
    QTest::newRow("E_Zaw_Por") << "E_Zaw_Por"
                               << "GroupB_Por" << QRect(112, 32, 57, 25) << true;
    QTest::newRow("E_TempPor") << "E_TempPor"
                               << "GroupB_Por" << QRect(205, 32, 68, 24) << true;
    QTest::newRow("E_Min_Por") << "E_Min_Por"
                               << "GroupB_Por" << QRect(13, 80, 68, 25) << true;
    QTest::newRow("E_NrS_Por") << "E_NrS_Por"
                               << "GroupB_Por" << QRect(112, 80, 57, 25) << true;
    QTest::newRow("E_probkPor") << "E_probkPor"
                                << "GroupB_Por" << QRect(205, 80, 60, 24) << true;
    QTest::newRow("E_PobDan") << "E_PobDan"
                              << "ClientArea" << QRect(520, 232, 177, 32) << true;
    QTest::newRow("ECzekaj") << "ECzekaj"
                             << "ClientArea" << QRect(560, 272, 113, 32) << true;
    // This notice is a child of the chart, not of the client area, so its rectangle counts from
    // the chart's corner. With the chart at y = 119, as in formResizeMovesTheWidgets, its top lies
    // at 119 + 192 = 311 in the chart's parent.
    QTest::newRow("EUstawieniaOK") << "EUstawieniaOK"
                                   << "Chart1" << QRect(560, 192, 89, 37) << true;
}

// Runs once per row with a fresh window. geometry() is relative to the parent, which is why the
// parent's name is compared too: the same rectangle in another group would be another place on
// screen.
void TestMainWindow::controlsKeepTheirDesign() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);
    QFETCH(bool, readOnly);
    WindowFixture f;
    auto* edit = f.Window().findChild<QLineEdit*>(name);
    QVERIFY(edit != nullptr);
    QCOMPARE(edit->parentWidget()->objectName(), parent);
    QCOMPARE(edit->geometry(), rect);
    QCOMPARE(edit->isReadOnly(), readOnly);
}

void TestMainWindow::languageSwitchIsStoredAndRestored() {
    WindowFixture f;
    f.Window().English1Click();
    QVERIFY(f.Action("English1")->isChecked());
    QVERIFY(!f.Action("Polski1")->isChecked());
    QCOMPARE(f.Window().findChild<QPushButton*>("BZerowanie")->text(), QStringLiteral("Reset"));
    QCOMPARE(f.Action("Przyspieszenie1")->text(), QStringLiteral("Acceleration  "));
    QCOMPARE(f.Chart().Series(3).title, std::string("Compare   "));

    // Stored at once: field 5 of the parameter file is 1 before the window closes.
    const std::vector<uint8_t> stored = test::ReadBytes(f.Store().ParameterFilePath());
    // The size is checked before byte 16 is read, so a short or empty file fails here and is not
    // indexed past its end.
    QCOMPARE(stored.size(), files::kParameterFileSize);
    QCOMPARE(int(stored[16]), 1);

    // Declared before the second window, so they are destroyed after it, as locals go in reverse
    // order. The window starts on these fresh objects and not on the fixture's own, so English
    // comes from what was stored.
    FlightState next;
    DeviceIdentity device;
    auto restarted = f.Restart(next, device);
    QCOMPARE(restarted->Model().LanguageIndex, Language::English);
    QVERIFY(restarted->findChild<QAction*>("English1")->isChecked());
    QCOMPARE(restarted->windowTitle(),
             QStringLiteral("ORVEK All Altimeters (auto-detection)    Ver. " ALTIMETR_VERSION
                            " FTDI   EDIC-FAI compliant"));

    restarted->Polski1Click();
    QCOMPARE(int(test::ReadBytes(f.Store().ParameterFilePath())[16]), 0);
}

void TestMainWindow::languageSwitchRenamesGroupsAndMessages() {
    WindowFixture f;
    // A loaded file's name as the group caption gives way to the generic caption.
    f.Fields().GroupB_AltCaption = "flight.alt";
    f.Window().English1Click();
    QCOMPARE(f.Window().findChild<QGroupBox*>("GroupB_Alt")->title(), QStringLiteral("Altimeter"));
    QCOMPARE(f.Window().findChild<QGroupBox*>("GroupB_Por")->title(), QStringLiteral("File"));
    // Boxes shown after the switch speak the new language, captions included.
    f.Window().BZapisz_PomiarClick();
    QCOMPARE(f.prompts.messages.size(), std::size_t(1));
    QCOMPARE(f.prompts.messages[0].text, std::string("No data"));
    QCOMPARE(f.prompts.messages[0].caption, std::string("Altimeter - error"));
}

void TestMainWindow::languageOptionIsForThisRunOnly() {
    // The second argument starts the window in English for this run without storing it, unlike a
    // click on English1, which writes 1 at once.
    WindowFixture f("default", Language::English);
    QCOMPARE(f.Model().LanguageIndex, Language::English);
    QVERIFY(f.Action("English1")->isChecked());
    f.Window().close();
    // Closing writes the stored language, not the one of this run.
    QCOMPARE(int(test::ReadBytes(f.Store().ParameterFilePath())[16]), 0);
}

// The rows fit these formulas. s is 128000 / width, held in 1 .. 128000: 1280 gives 100 and 400
// gives 320. readLeft is 1000 / s in whole numbers, so 320 gives 3. groupAltLeft is 18400 / s but
// at least readLeft + 148: 184 at s = 100, and 3 + 148 = 151 at s = 320, where 18400 / s is only
// 57. chartWidth is width - 15 but at least 500, and chartHeight is height - 120 but at least 200.
void TestMainWindow::formResizeArithmetic_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("s");
    QTest::addColumn<int>("readLeft");
    QTest::addColumn<int>("groupAltLeft");
    QTest::addColumn<int>("chartWidth");
    QTest::addColumn<int>("chartHeight");
    QTest::newRow("1280x900") << 1280 << 900 << 100 << 10 << 184 << 1265 << 780;
    // 250 - 120 = 130 is below the least height, so the chart stays 200 high. In the same way the
    // width of 400 in the next row gives 385, which is raised to 500.
    QTest::newRow("low window keeps 200") << 1280 << 250 << 100 << 10 << 184 << 1265 << 200;
    QTest::newRow("narrow window keeps 500") << 400 << 900 << 320 << 3 << 151 << 500 << 780;
    // A minimised window and an absurd width divide by nothing: s is clamped to 1 .. 128000.
    QTest::newRow("width 0") << 0 << 0 << 128000 << 0 << 148 << 500 << 200;
    // 128000 / 200000 is 0 in whole numbers. Raised to 1 it can be divided by, and readLeft
    // becomes 1000 and groupAltLeft 18400.
    QTest::newRow("width 200000") << 200000 << 900 << 1 << 1000 << 18400 << 199985 << 780;
}

void TestMainWindow::formResizeArithmetic() {
    QFETCH(int, width);
    QFETCH(int, height);
    const ui::MainLayout l = ui::FormResize(width, height);
    QTEST(l.s, "s");
    QTEST(l.readLeft, "readLeft");
    QTEST(l.groupAltLeft, "groupAltLeft");
    QTEST(l.chartWidth, "chartWidth");
    QTEST(l.chartHeight, "chartHeight");
    // The two labels follow the chart's size, not the window's: a chart of 1265 by 780 gives 1180
    // and 760, and the narrow row gives 500 - 85 = 415.
    QCOMPARE(l.label2Left, l.chartWidth - 85);
    QCOMPARE(l.label6Top, l.chartHeight - 20);
}

// Checks that the window passes the computed places on to its widgets. It uses the 1280 by 900 of
// the first arithmetic row, so 10, 184 and 1265 by 780 are seen again.
void TestMainWindow::formResizeMovesTheWidgets() {
    WindowFixture f;
    auto& w = f.Window();
    QWidget* client = w.centralWidget();
    // The arithmetic is on the client area, while resize() sets the whole window with its menu
    // bar. Adding the missing width and height to the window's size brings the central widget to
    // 1280 by 900, whatever the menu bar takes.
    w.resize(w.width() + 1280 - client->width(), w.height() + 900 - client->height());
    QCOMPARE(client->size(), QSize(1280, 900));
    QCOMPARE(w.findChild<QPushButton*>("B_Odczyt_Altimetru")->x(), 10);
    QCOMPARE(w.findChild<QPushButton*>("BZerowanie")->x(), 10);
    QCOMPARE(w.findChild<QPushButton*>("B_Filtr_Alt")->x(), 10 + 81 + 7);
    QCOMPARE(w.findChild<QGroupBox*>("GroupB_Alt")->x(), 184);
    QCOMPARE(w.findChild<QGroupBox*>("GBDysk_ZapisOdczyt")->x(), 536);
    QCOMPARE(w.findChild<QGroupBox*>("GroupB_Por")->x(), 1280 - 297 - 8);
    QCOMPARE(w.Chart()->size(), QSize(1265, 780));
    QCOMPARE(w.Chart()->y(), 119);
    QCOMPARE(w.Chart()->UnitLabel("Label2")->pos(), QPoint(1265 - 85, 760));
}

// Every menu and item of the menu bar, in order, as "name text"; the items indented, "-" a separator.
static QStringList MenuLayout(QMainWindow& window) {
    // Only one level is walked, so a submenu inside a menu would show as a single line without its
    // items.
    QStringList layout;
    for (QAction* entry : window.menuBar()->actions()) {
        layout << entry->objectName() + " " + entry->text();
        // An entry without a menu is an action on the bar itself, such as Help1, and gives one
        // line with nothing under it.
        if (entry->menu() == nullptr) continue;
        for (QAction* item : entry->menu()->actions())
            layout << (item->isSeparator() ? QStringLiteral("  -")
                                           : "  " + item->objectName() + " " + item->text());
    }
    return layout;
}

// The Polish bar is compared as a whole list, so an item added, moved, renamed or given a new
// caption in the window has to be changed here too. The English bar is checked by its size and by
// chosen lines, without their order.
void TestMainWindow::menuBarInBothLanguages() {
    const QStringList polish = {"File1 Plik",
                                "  FileOpen1 Otwórz…",
                                "  FileOpenComparison1 Otwórz do porównania…",
                                "  FileSave1 Zapisz…",
                                "  FileExportCsv1 Eksport CSV…",
                                "  FileSavePicture1 Zapisz obraz…",
                                "  PictureDoubleScale1 Obraz w podwójnej skali (2×)",
                                "  FilePrint1 Drukuj…",
                                "  FileEvidenceSheet1 Karta lotu (PDF)…",
                                "  FilePrintEvidenceSheet1 Drukuj kartę lotu…",
                                "  -",
                                "  RecentFiles1 Ostatnie pliki",
                                "  -",
                                "  Quit1 Zakończ",
                                "Ustawienia1 Ustawienia",
                                "  Altimetr1 Altimetr",
                                "  Se1 Setup Default",
                                "Widok1 Wykresy",
                                "  Przyspieszenie1 Przyspieszenie",
                                "  Porownanie1 Porównanie",
                                "  Warto1 Wartosci",
                                "  -",
                                "  ApexMarkers1 Znaczniki wierzchołka",
                                "  Statistics1 Statystyki lotu",
                                "  SampleBySample1 Porównuj próbka po próbce",
                                "  AlignLaunches1 Wyrównaj starty",
                                "  -",
                                "  SetCursors1 Kursory A i B",
                                "  ClearCursors1 Usuń kursory",
                                "E1 Print/Export",
                                "  UstawDrukarke1 Ustaw Drukarke",
                                "  Drukuj1 Drukuj",
                                "  ZapiszObraz1 Zapisz Obraz",
                                "  ZapiszdoExcela1 Export do Excel",
                                "MenuJezyk Język/Language",
                                "  Polski1 Polski",
                                "  English1 English",
                                "Contest1 Zawody",
                                "  NewContest1 Nowe zawody…",
                                "  OpenContest1 Otwórz zawody…",
                                "  ContestResults1 Wyniki…",
                                "  ContestResultsCsv1 Wyniki (CSV)…",
                                "  PublishResults1 Publikuj wyniki",
                                "  -",
                                "  ManualResult1 Wynik wpisany ręcznie…",
                                "  ImportRoster1 Importuj listę zawodników…",
                                "  ContestRoster1 Lista zawodników…",
                                "  ContestClasses1 Klasy i punktacja…",
                                "  -",
                                "  CheckContest1 Sprawdź zawody",
                                "  SignOffResults1 Zatwierdź wyniki…",
                                "  DeskOperator1 Stanowisko i operator…",
                                "  -",
                                "  Desk1 Stanowisko",
                                "  AltimeterRegister1 Rejestr altimetrów",
                                "  Season1 Sezon…",
                                "InfoMenu1 Info",
                                "  Info1 O programie…",
                                "  UpdateCheck1 Sprawdzaj aktualizacje przy starcie",
                                "Help1 Help"};
    WindowFixture f;
    QCOMPARE(MenuLayout(f.Window()), polish);

    f.Window().English1Click();
    const QStringList english = MenuLayout(f.Window());
    QCOMPARE(english.size(), polish.size());
    // The window's own captions, trailing blanks included, and the fixed ones.
    for (const char* expected : {"File1 File",
                                 "  FileOpen1 Open…",
                                 "  FileEvidenceSheet1 Flight evidence sheet (PDF)…",
                                 "  Quit1 Quit",
                                 "Ustawienia1 Setup",
                                 "  Altimetr1 Altimeter",
                                 "  Se1 Setup Default",
                                 "Widok1 Charts",
                                 "  Przyspieszenie1 Acceleration  ",
                                 "  Porownanie1 Compare   ",
                                 "  Warto1 Values  ",
                                 "E1 Print/Export",
                                 "  UstawDrukarke1 Printer Setup",
                                 "  Drukuj1 Print",
                                 "  ZapiszObraz1 Save Picture",
                                 "  ZapiszdoExcela1 Export to Excel",
                                 "MenuJezyk Język/Language",
                                 "Contest1 Contest",
                                 "  ContestResults1 Results…",
                                 "  PublishResults1 Publish results",
                                 "  ContestClasses1 Classes and scoring…",
                                 "  -",
                                 "  CheckContest1 Check contest",
                                 "  SignOffResults1 Sign off results…",
                                 "  DeskOperator1 Desk and operator…",
                                 "  Desk1 Desk",
                                 "  AltimeterRegister1 Altimeter register",
                                 "  Season1 Season…",
                                 "InfoMenu1 Info",
                                 "  Info1 About…",
                                 "  UpdateCheck1 Check for updates at start",
                                 "Help1 Help"})
        QVERIFY2(english.contains(QString::fromUtf8(expected)), expected);
    QVERIFY(f.Action("English1")->isChecked() && !f.Action("Polski1")->isChecked());
}

namespace {
// Keeps each line it is given. The line arrives as a string_view, whose characters may be gone
// after the call, so emplace_back() makes a string of its own from it.
struct RecordingSink : log::Sink {
    void Write(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};
} // namespace

// A judge's log says what was clicked, by the control's name, and nothing when the category is off.
void TestMainWindow::buttonsAndMenusGoToTheLog() {
    WindowFixture f;
    RecordingSink sink;
    log::Levels levels;
    levels[log::Category::Ui] = log::Level::Info;
    log::Logger logger(levels, sink);
    {
        // The logger is in force for this block only. It needs a named object: a temporary would
        // end with its own statement, before the clicks.
        const log::ScopedLogger installed(&logger);
        // trigger() and click() send the toolkit's signals as a user's click does, where calling
        // English1Click() would go straight to the handler.
        f.Action("English1")->trigger();
        f.Window().findChild<QPushButton*>("B_Filtr_Alt")->click();
    }
    const auto has = [&sink](const std::string& part) {
        for (const auto& line : sink.lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    };
    QVERIFY(has(" ui info: menu English1"));
    QVERIFY(has(" ui info: button B_Filtr_Alt"));
    // The second logger writes to the same sink, so a count that has not grown shows that the menu
    // click logged nothing.
    const std::size_t written = sink.lines.size();
    log::Logger quiet(log::Levels{}, sink);
    {
        const log::ScopedLogger installed(&quiet);
        f.Action("Polski1")->trigger();
    }
    QCOMPARE(sink.lines.size(), written);
    // The command itself still has to run when its logging is off.
    QVERIFY(f.Action("Polski1")->isChecked());
}

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
