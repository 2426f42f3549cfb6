// Nothing lost: a downloaded flight is not dropped without a question, the user's temperature and
// filter travel with a saved flight, device commands run one at a time and can be cancelled; recent
// files, drops and the check that a file looks like a flight.
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QUrl>
#include <QtTest>
#include <filesystem>
#include <random>

#include "commands/flight_plausibility.h"
#include "core/texts.h"
#include "sim/profiles.h"
#include "support/window_fixture.h"
#include "ui/chart_view.h"
#include "ui/help_window.h"
#include "ui/logic/recent_files.h"

using namespace alt;
using alt::test::WindowFixture;

namespace {

QString Title(WindowFixture& f, const char* group) {
    return f.Window().findChild<QGroupBox*>(group)->title();
}

const std::string kSaveQuestion = "Zapisać odczytany lot?";

} // namespace

class TestMainWindowNothingLost : public QObject {
    Q_OBJECT
  private slots:
    void downloadedFlightIsNotDroppedWithoutAQuestion();
    void saveFromTheQuestionThenGoOn();
    void sidecarKeepsTemperatureAndFilter();
    void flightOfAnHxAltimeterOpensAsItWasRead();
    void recentFilesNewestFirstAndMissingOnesGo();
    void dropsLoadAsCurrentOrComparison();
    void fileThatIsNoFlightAsksFirst();
    void everyRecordedFlightLooksLikeAFlight();
    void deviceCommandRunsAloneAndCancelLeavesTheWindowAsItWas();
    void minimumSizeKeepsTheRowWhole();
    void incompleteTransferIsShownAndTold();
};

void TestMainWindowNothingLost::downloadedFlightIsNotDroppedWithoutAQuestion() {
    WindowFixture f;
    f.Window().B_Odczyt_AltimetruClick();
    QVERIFY(f.Model().unsavedDownload);
    const std::vector<double> flight = f.Chart().Series(1).values;
    QVERIFY(!flight.empty());

    // Each way of dropping it asks; Cancel keeps it and stops the command.
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const std::string other = f.Path("other.alt");
    test::WriteBytes(other, test::ProfileImage("bmp280"));
    const Case cases[] = {
        {"read again", [&] { f.Window().B_Odczyt_AltimetruClick(); }},
        {"load", [&] { f.Window().BLaduj_pomiarClick(); }},
        {"open at start", [&] { f.Window().OpenFiles({other}); }},
        {"drop", [&] { f.Window().DropFlightFile(other, QPoint(20, 400)); }},
        {"curve click", [&] { emit f.Window().Chart()->SeriesClicked(1); }},
        {"close", [&] { QVERIFY(!f.Window().close()); }},
    };
    for (const Case& c : cases) {
        f.prompts.Clear();
        f.prompts.answers = {Answer::Cancel};
        f.prompts.files = {other};
        c.act();
        QVERIFY2(f.prompts.messages.size() == 1, c.what);
        QCOMPARE(f.prompts.messages[0].text, kSaveQuestion);
        QCOMPARE(int(f.prompts.messages[0].buttons), int(Buttons::SaveDiscardCancel));
        QVERIFY2(f.prompts.fileRequests.empty(), c.what);
        QVERIFY2(f.Chart().Series(1).values == flight, c.what);
        QVERIFY2(f.Model().unsavedDownload, c.what);
    }
    QVERIFY(f.Window().isVisible());

    // Discard lets the command go on; the flight loaded in its place is a file's, nothing to ask.
    f.prompts.Clear();
    f.prompts.answers = {Answer::Discard};
    f.prompts.files = {other};
    f.Window().BLaduj_pomiarClick();
    QCOMPARE(Title(f, "GroupB_Alt"), QStringLiteral("other.alt"));
    QVERIFY(!f.Model().unsavedDownload);
    f.prompts.Clear();
    emit f.Window().Chart()->SeriesClicked(1);
    QVERIFY(f.prompts.messages.empty());
    QCOMPARE(f.Chart().Series(1).Count(), 0);
}

void TestMainWindowNothingLost::saveFromTheQuestionThenGoOn() {
    WindowFixture f;
    f.Window().B_Odczyt_AltimetruClick();
    const std::vector<uint8_t> downloaded(f.State().MainFlight.Image.begin(),
                                          f.State().MainFlight.Image.begin() + f.State().ReceivedBytes);
    // Save, but the save dialog is cancelled: the read does not happen.
    f.prompts.Clear();
    f.prompts.answers = {Answer::Ok};
    f.Window().B_Odczyt_AltimetruClick();
    QCOMPARE(f.prompts.fileRequests.size(), std::size_t(1));
    QVERIFY(f.Model().unsavedDownload);

    // Save: the file is written, the status bar says so, and the read goes on.
    const std::string file = f.Path("kept.alt");
    f.prompts.Clear();
    f.prompts.answers = {Answer::Ok};
    f.prompts.files = {file};
    const int repaints = f.prompts.repaints;
    f.Window().B_Odczyt_AltimetruClick();
    QCOMPARE(test::ReadBytes(file), downloaded);
    QVERIFY(f.prompts.repaints > repaints); // the second download ran
    QVERIFY(f.Model().unsavedDownload);     // and its flight is new and unsaved
    auto* status = f.Window().findChild<QLabel*>("StatusConfirmation");
    QCOMPARE(status->text().toStdString(), "Zapisano: " + file);

    // A plain save clears the mark: closing asks nothing.
    f.prompts.Clear();
    f.prompts.files = {f.Path("second.alt")};
    f.Window().BZapisz_PomiarClick();
    QVERIFY(!f.Model().unsavedDownload);
    QVERIFY(f.prompts.messages.empty());
}

void TestMainWindowNothingLost::sidecarKeepsTemperatureAndFilter() {
    const std::vector<uint8_t> image = test::ProfileImage("default");
    std::string saved, maxFiltered;
    {
        WindowFixture f;
        const std::string original = f.Path("original.alt");
        test::WriteBytes(original, image);
        f.Window().OpenFiles({original});
        const std::string headerTemperature = f.Text("E_TempGl");
        QLineEdit* temperature = f.Edit("E_TempGl");
        temperature->setText(headerTemperature == "-5" ? "-7" : "-5");
        QTest::keyClick(temperature, Qt::Key_Return);
        f.Window().B_Filtr_AltClick();
        QVERIFY(f.State().MainFiltered);
        maxFiltered = f.Text("E_MaxGl");

        saved = f.Path("corrected.alt");
        f.prompts.files = {saved};
        f.Window().BZapisz_PomiarClick();
        // The flight file holds exactly the recorded bytes; the corrections sit beside it.
        QCOMPARE(test::ReadBytes(saved), image);
        QVERIFY(std::filesystem::exists(saved + ".json"));

        // A fresh window: the file comes back as it was left.
        WindowFixture g;
        g.Window().OpenFiles({saved});
        QCOMPARE(g.Text("E_TempGl"), f.Text("E_TempGl"));
        QVERIFY(g.State().MainFiltered);
        QCOMPARE(g.Text("E_MaxGl"), maxFiltered);

        // As a comparison flight too.
        g.Window().OpenFiles({original, saved});
        QCOMPARE(g.Text("E_TempPor"), f.Text("E_TempGl"));
        QVERIFY(g.State().CompareFiltered);

        // The file replaced by other bytes: its sidecar is not theirs, the flight loads as recorded.
        test::WriteBytes(saved, test::ProfileImage("bmp280"));
        WindowFixture h;
        h.Window().OpenFiles({saved});
        QVERIFY(!h.State().MainFiltered);
        WindowFixture plain;
        const std::string bmp280 = plain.Path("bmp280.alt");
        test::WriteBytes(bmp280, test::ProfileImage("bmp280"));
        plain.Window().OpenFiles({bmp280});
        QCOMPARE(h.Text("E_TempGl"), plain.Text("E_TempGl"));
        QVERIFY(h.prompts.messages.empty() && h.prompts.errors.empty());
    }
}

// The file of an HX altimeter's 40 per second cannot say so; its sidecar does, and a window attached to
// another altimeter (or to none) opens the flight at the rate it was read, with the same figures.
void TestMainWindowNothingLost::flightOfAnHxAltimeterOpensAsItWasRead() {
    WindowFixture hx("hx");
    hx.Window().B_Odczyt_AltimetruClick();
    QCOMPARE(hx.State().Work.SamplingRate, 400u);
    const std::string saved = hx.Path("hx.alt");
    hx.prompts.files = {saved};
    hx.Window().BZapisz_PomiarClick();

    WindowFixture other;
    other.Window().OpenFiles({saved});
    QCOMPARE(other.State().Work.SamplingRate, 400u);
    for (const char* field : {"E_probkGl", "E_MaxGl", "EMinimum", "E_TempGl"})
        QVERIFY2(other.Text(field) == hx.Text(field), field);
    QVERIFY(other.Chart().Series(1).values == hx.Chart().Series(1).values);
    QVERIFY(other.Chart().Series(1).labels == hx.Chart().Series(1).labels);
    auto* status = other.Window().findChild<QLabel*>("StatusConfirmation");
    QCOMPARE(status->text().toStdString(), text::StatusOpenedAsSaved.Pick(Language::Polish) + saved);

    // Without its sidecar the file opens as a file always did.
    std::filesystem::remove(saved + ".json");
    WindowFixture bare;
    bare.Window().OpenFiles({saved});
    QCOMPARE(bare.State().Work.SamplingRate, 500u);
    QCOMPARE(bare.Window().findChild<QLabel*>("StatusConfirmation")->text().toStdString(),
             "Wczytano: " + saved);
}

void TestMainWindowNothingLost::recentFilesNewestFirstAndMissingOnesGo() {
    WindowFixture f;
    std::vector<std::string> paths;
    for (int i = 0; i < 10; ++i) {
        paths.push_back(f.Path("f" + std::to_string(i) + ".alt"));
        test::WriteBytes(paths.back(), test::ProfileImage("default"));
        f.Window().OpenFiles({paths.back()});
    }
    std::vector<std::string> recent = ui::RecentFiles(f.Store());
    QCOMPARE(recent.size(), std::size_t(8));
    QCOMPARE(recent.front(), paths[9]);
    QCOMPARE(recent.back(), paths[2]);

    // The File menu lists them when it opens; an item opens its file.
    QMenu* file = f.Window().menuBar()->findChild<QMenu*>("File1");
    emit file->aboutToShow();
    QMenu* menu = f.Window().findChild<QMenu*>("RecentFiles1");
    QCOMPARE(menu->actions().size(), 8);
    QCOMPARE(menu->actions()[3]->toolTip().toStdString(), paths[6]);
    menu->actions()[3]->trigger();
    QCOMPARE(Title(f, "GroupB_Alt"), QStringLiteral("f6.alt"));
    QCOMPARE(ui::RecentFiles(f.Store()).front(), paths[6]);

    // A file that is gone is taken off the list, with a message naming it.
    std::filesystem::remove(paths[8]);
    f.prompts.Clear();
    f.Window().OpenRecentFile(paths[8]);
    QCOMPARE(f.prompts.messages.size(), std::size_t(1));
    QVERIFY(f.prompts.messages[0].text.find(paths[8]) != std::string::npos);
    recent = ui::RecentFiles(f.Store());
    QCOMPARE(recent.size(), std::size_t(7));
    QVERIFY(std::find(recent.begin(), recent.end(), paths[8]) == recent.end());
    QCOMPARE(Title(f, "GroupB_Alt"), QStringLiteral("f6.alt"));
}

void TestMainWindowNothingLost::dropsLoadAsCurrentOrComparison() {
    WindowFixture f;
    const std::string current = f.Path("current.alt"), comparison = f.Path("comparison.alt");
    test::WriteBytes(current, test::ProfileImage("default"));
    test::WriteBytes(comparison, test::ProfileImage("bmp280"));

    // A real drop on the chart: the current flight.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(current))});
    QWidget* client = f.Window().centralWidget();
    const QPoint onChart = client->mapTo(&f.Window(), QPoint(300, 400));
    QDragEnterEvent enter(onChart, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&f.Window(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(onChart), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&f.Window(), &drop);
    QCOMPARE(Title(f, "GroupB_Alt"), QStringLiteral("current.alt"));

    // On the comparison group: the comparison flight.
    const QRect group = f.Window().findChild<QGroupBox*>("GroupB_Por")->geometry();
    f.Window().DropFlightFile(comparison, group.center());
    QCOMPARE(Title(f, "GroupB_Por"), QStringLiteral("comparison.alt"));
    QCOMPARE(Title(f, "GroupB_Alt"), QStringLiteral("current.alt"));
    QVERIFY(f.Chart().Series(3).Count() > 0);

    // Something that is no file is not taken.
    QMimeData textOnly;
    textOnly.setText(QStringLiteral("hello"));
    QDragEnterEvent refused(onChart, Qt::CopyAction, &textOnly, Qt::LeftButton, Qt::NoModifier);
    refused.setAccepted(false);
    QCoreApplication::sendEvent(&f.Window(), &refused);
    QVERIFY(!refused.isAccepted());
}

void TestMainWindowNothingLost::fileThatIsNoFlightAsksFirst() {
    WindowFixture f;
    std::vector<uint8_t> junk(6000);
    std::mt19937 random(7);
    for (auto& b : junk)
        b = static_cast<uint8_t>(random());
    const std::string path = f.Path("photo.jpg");
    test::WriteBytes(path, junk);

    f.prompts.answers = {Answer::Cancel};
    f.Window().OpenFiles({path});
    QCOMPARE(f.prompts.messages.size(), std::size_t(1));
    // The reason first, then the question.
    const TextPair* doubt = commands::DoubtText(commands::DoubtAboutFlight(junk));
    QVERIFY(doubt);
    QCOMPARE(f.prompts.messages[0].text, std::string(doubt->Pick(alt::Language::Polish)) +
                                             "\nTo nie wygląda na plik lotu. Wczytać mimo to?");
    QVERIFY(Title(f, "GroupB_Alt") != QStringLiteral("photo.jpg"));

    // Yes: loaded exactly as any file is.
    f.prompts.Clear();
    f.prompts.answers = {Answer::Ok};
    f.Window().OpenFiles({path});
    QCOMPARE(Title(f, "GroupB_Alt"), QStringLiteral("photo.jpg"));
}

void TestMainWindowNothingLost::everyRecordedFlightLooksLikeAFlight() {
    for (const auto& profile : sim::AllProfiles()) {
        const std::vector<uint8_t> image = test::ProfileImage(profile.name);
        QVERIFY2(commands::DoubtAboutFlight(image) == commands::FlightDoubt::None, profile.name.c_str());
    }
    // A sampling code of 8 to 15 is a flight's too: such a file is read at a rate of 1.
    for (uint8_t code = 8; code <= 15; ++code) {
        std::vector<uint8_t> image = test::ProfileImage("bmp280");
        image[7] = static_cast<uint8_t>((image[7] & 0xF0) | code);
        QCOMPARE(int(commands::DoubtAboutFlight(image)), int(commands::FlightDoubt::None));
    }
    // The window opens one without a question, with the text of the long list's index.
    WindowFixture f;
    std::vector<uint8_t> code9 = test::ProfileImage("bmp280");
    code9[7] = static_cast<uint8_t>((code9[7] & 0xF0) | 9);
    const std::string path = f.Path("code9.alt");
    test::WriteBytes(path, code9);
    f.Window().OpenFiles({path});
    QCOMPARE(f.prompts.messages.size(), std::size_t(0));
    QCOMPARE(Title(f, "GroupB_Alt"), QStringLiteral("code9.alt"));
    QCOMPARE(f.Text("E_probkGl"), std::string("15 pom/sek"));
    QCOMPARE(int(commands::DoubtAboutFlight(std::vector<uint8_t>(4000, 0))),
             int(commands::FlightDoubt::NoGroundPressure));
}

void TestMainWindowNothingLost::deviceCommandRunsAloneAndCancelLeavesTheWindowAsItWas() {
    WindowFixture f;
    const std::string before = f.Path("before.alt");
    test::WriteBytes(before, test::ProfileImage("bmp388"));
    f.Window().OpenFiles({before});
    const std::vector<double> shown = f.Chart().Series(1).values;
    const std::string max = f.Text("E_MaxGl"), serial = f.Text("E_NrSeryjny");
    f.prompts.Clear();

    auto* read = f.Window().findChild<QPushButton*>("B_Odczyt_Altimetru");
    auto* cancel = f.Window().findChild<QPushButton*>("B_CancelDownload");
    auto* progress = f.Window().findChild<QProgressBar*>("DownloadProgress");
    QDialog about;
    f.Window().AttachWindows(&about, nullptr);
    // Whatever dialog opens meanwhile is noted and closed, so that a fault fails here and hangs nothing.
    QStringList opened;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened << QString::fromLatin1(dialog->metaObject()->className());
            dialog->reject();
        }
    });
    closer.start(10);
    using W = ui::TAltimetr_BMP;
    const std::pair<const char*, void (W::*)()> others[] = {
        {"load", &W::BLaduj_pomiarClick},   {"read", &W::B_Odczyt_AltimetruClick},
        {"picture", &W::ZapiszObraz1Click}, {"printer set-up", &W::UstawDrukarke1Click},
        {"print", &W::Drukuj1Click},        {"help", &W::Help1Click},
        {"info", &W::Info1Click},           {"results", &W::ContestResults1Click},
        {"settings", &W::Ustawienia1Click}, {"language", &W::English1Click}};
    bool sawDisabled = false, sawProgress = false, sawCancel = false;
    f.prompts.onRepaint = [&] {
        f.Window().ShowState(); // what the window's own repaint does between reads
        sawDisabled = sawDisabled || !read->isEnabled();
        if (f.Model().run.progressVisible) {
            sawProgress = sawProgress || progress->isVisibleTo(&f.Window());
            sawCancel = sawCancel || cancel->isVisibleTo(&f.Window());
            // Meanwhile every other command is dropped, a second read included: no dialog, no file
            // question, no help, no other round, no pan.
            for (const auto& [name, handler] : others) {
                (f.Window().*handler)();
                QVERIFY2(opened.isEmpty(),
                         qPrintable(QString::fromLatin1(name) + QStringLiteral(": ") + opened.join(' ')));
            }
            f.Window().findChild<QSpinBox*>("ContestRound")->setValue(5);
            emit f.Window().Chart()->Panned(10, 20);
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
    };
    f.Window().B_Odczyt_AltimetruClick();
    f.prompts.onRepaint = nullptr;
    QVERIFY(sawDisabled && sawProgress && sawCancel);
    QVERIFY(f.prompts.fileRequests.empty());
    QVERIFY(f.prompts.messages.empty());
    QVERIFY(opened.isEmpty());
    const auto* help = f.Window().findChild<ui::HelpWindow*>();
    QVERIFY(help == nullptr || !help->isVisible());
    QCOMPARE(f.Model().contest.round, 1);
    QVERIFY(f.Chart().bottom.automatic);
    QCOMPARE(f.Model().LanguageIndex, Language::Polish); // the switch came to nothing
    // Nothing was captured: the flight, its fields and the chart are as before.
    QCOMPARE(f.Chart().Series(1).values, shown);
    QCOMPARE(f.Text("E_MaxGl"), max);
    QCOMPARE(f.Text("E_NrSeryjny"), serial);
    QCOMPARE(Title(f, "GroupB_Alt"), QStringLiteral("before.alt"));
    QVERIFY(!f.Model().unsavedDownload);
    // The status bar says so, in the language of the moment; a later good download takes it away.
    auto* status = f.Window().findChild<QLabel*>("StatusConfirmation");
    QCOMPARE(status->text(), QStringLiteral("Odczyt przerwany"));
    f.Window().English1Click();
    QCOMPARE(status->text(), QStringLiteral("Download cancelled"));
    // And the window is ready again.
    QVERIFY(read->isEnabled());
    QVERIFY(!progress->isVisibleTo(&f.Window()));
    f.Window().B_Odczyt_AltimetruClick();
    QVERIFY(f.Model().unsavedDownload);
    QCOMPARE(status->text(), QString());
}

void TestMainWindowNothingLost::minimumSizeKeepsTheRowWhole() {
    WindowFixture f;
    f.Window().showNormal();
    f.Window().resize(f.Window().minimumSize());
    QCoreApplication::processEvents();
    QVERIFY(f.Window().minimumWidth() > 700 && f.Window().minimumWidth() < 1464);
    QWidget* client = f.Window().centralWidget();
    const QRect compareGroup = f.Window().findChild<QGroupBox*>("GroupB_Por")->geometry();
    QVERIFY(compareGroup.right() < client->width());
    // No control overlaps the next one in the row.
    const char* row[] = {"B_Odczyt_Altimetru", "GroupB_Alt", "GBDysk_ZapisOdczyt", "B_Porownanie",
                         "GroupB_Por"};
    for (std::size_t i = 0; i + 1 < std::size(row); ++i) {
        const QRect left = f.Window().findChild<QWidget*>(row[i])->geometry();
        const QRect right = f.Window().findChild<QWidget*>(row[i + 1])->geometry();
        QVERIFY2(left.right() < right.left(), row[i]);
    }
    QVERIFY(f.Window().Chart()->height() >= 200);
}

void TestMainWindowNothingLost::incompleteTransferIsShownAndTold() {
    // The altimeter stops sending after 3000 bytes: what came is shown, said to be incomplete, and
    // unsaved like any download.
    WindowFixture f("cut-off");
    f.Window().B_Odczyt_AltimetruClick();
    QVERIFY(f.Chart().Series(1).Count() > 0);
    QVERIFY(f.Model().unsavedDownload);
    const auto texts = f.prompts.Texts();
    QVERIFY(std::find(texts.begin(), texts.end(),
                      std::string("Transmisja niekompletna — brak znacznika końca")) != texts.end());
}

QTEST_MAIN(TestMainWindowNothingLost)
#include "test_main_window_nothing_lost.moc"
