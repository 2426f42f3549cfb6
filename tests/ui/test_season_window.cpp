// The season from the window: SEASON.json opened into the dialog's fields, ranked as the command line
// ranks it, each contest's place and points shown with the names it would not merge and the contests
// not signed off, and the standing saved as the command line writes it; a season that cannot be ranked
// names its problems and saves nothing.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextBrowser>
#include <QtTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "commands/season_standing.h"
#include "contest/contest_folder.h"
#include "contest/manual_results.h"
#include "contest/read_time.h"
#include "contest/sign_off.h"
#include "support/window_fixture.h"
#include "ui/season_dialog.h"

using namespace alt;
using alt::test::WindowFixture;

class TestSeasonWindow : public QObject {
    Q_OBJECT
  private slots:
    void aSeasonIsOpenedRankedAndSavedAsTheCommandLineDoes();
};

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Two contests of class S1B: Jan Kowalski wins the first, Ewa Nowak the second; Kowalski Jan (the same
// licence, his name the other way round) flies the second. The second is signed off.
std::string TwoContests(WindowFixture& f) {
    const std::vector<std::tuple<std::string, std::string, std::vector<std::pair<uint32_t, double>>>>
        contests = {{"a", "1,Jan Kowalski,AK,S1B,L1\n2,Ewa Nowak,BK,S1B,L2\n", {{1, 300.0}, {2, 280.0}}},
                    {"b", "1,Kowalski Jan,AK,S1B,L1\n2,Ewa Nowak,BK,S1B,L2\n", {{2, 310.0}, {1, 290.0}}}};
    for (const auto& [dir, roster, results] : contests) {
        const std::string folder = f.Path(dir);
        if (contest::CreateContest(folder, dir) != contest::CreateOutcome::Created) return {};
        std::ofstream(folder + "/roster.csv") << "competitor,name,club,class,licence\n" << roster;
        for (const auto& [competitor, value] : results)
            if (contest::AddManualResult(folder, {competitor, 1, value, "sędzia", contest::ReadTimeNow()}) !=
                contest::ManualOutcome::Added)
                return {};
    }
    if (contest::SignOffResults(f.Path("b"), "Nowak", 0) != contest::SignOffOutcome::Done) return {};
    const std::string season = f.Path("SEASON.json");
    std::ofstream(season) << R"({"name": "Liga 2027", "contests": ["a", "b"], "match": "name_club",)"
                          << R"( "points": [25, 20], "best": 2})";
    return season;
}

} // namespace

void TestSeasonWindow::aSeasonIsOpenedRankedAndSavedAsTheCommandLineDoes() {
    WindowFixture f;
    const std::string season = TwoContests(f);
    QVERIFY(!season.empty());
    ui::SeasonDialog dialog(&f.Window(), f.Model());
    f.prompts.files = {season};
    dialog.OpenClick();
    QCOMPARE(dialog.findChild<QLineEdit*>("SeasonName")->text(), QStringLiteral("Liga 2027"));
    QCOMPARE(dialog.findChild<QPlainTextEdit*>("SeasonContests")->toPlainText(), QStringLiteral("a\nb"));
    QCOMPARE(dialog.findChild<QComboBox*>("SeasonMatch")->currentIndex(), 1);
    QCOMPARE(dialog.findChild<QLineEdit*>("SeasonPoints")->text(), QStringLiteral("25, 20"));
    QCOMPARE(dialog.findChild<QSpinBox*>("SeasonBest")->value(), 2);

    // By name and club "Kowalski Jan" stands apart and is named; only the first contest is provisional.
    auto* standing = dialog.findChild<QTextBrowser*>("SeasonStanding");
    const auto shown = [&] { return standing->toPlainText(); };
    for (const char* present :
         {"Klasa S1B", "Ewa Nowak", "a: 2 (20), b: 1 (25)", "Nie połączono: Kowalski Jan (b)",
          "Wyniki tymczasowe: zawody nie są zatwierdzone: a"})
        QVERIFY2(shown().contains(QString::fromUtf8(present)), qPrintable(present + (" in\n" + shown())));
    QVERIFY2(!shown().contains(QStringLiteral("zatwierdzone: b")), qPrintable(shown()));
    // Ewa (20 + 25) before Jan (25 alone).
    QVERIFY(shown().indexOf(QStringLiteral("Ewa Nowak")) < shown().indexOf(QStringLiteral("Jan Kowalski")));

    // By licence the two are one; the standing is saved as the command line writes it, in every format.
    dialog.findChild<QComboBox*>("SeasonMatch")->setCurrentIndex(0);
    dialog.RankClick();
    QVERIFY2(!shown().contains(QStringLiteral("Nie połączono")), qPrintable(shown()));
    f.prompts.files = {f.Path("SEASON.json")};
    f.prompts.answers = {Answer::Ok}; // replace the file
    dialog.SaveClick(ui::SeasonOutput::Spec);
    const commands::SeasonStanding byLicence = commands::RankSeasonFile(season, Language::Polish);
    QVERIFY(byLicence.problems.empty());
    QVERIFY(byLicence.spec.byLicence);
    struct Case {
        ui::SeasonOutput output;
        const char* file;
        std::string expected;
    };
    for (const Case& c :
         {Case{ui::SeasonOutput::Html, "liga.html", commands::SeasonHtml(byLicence, Language::Polish)},
          Case{ui::SeasonOutput::Csv, "liga.csv", commands::SeasonCsv(byLicence)},
          Case{ui::SeasonOutput::Json, "liga.json", commands::SeasonJsonText(byLicence)}}) {
        f.prompts.files = {f.Path(c.file)};
        dialog.SaveClick(c.output);
        QCOMPARE(Read(f.Path(c.file)), c.expected);
    }
    QVERIFY(Read(f.Path("liga.csv")).find("S1B,1,Jan Kowalski,AK,L1,45,1,25,2,20\r\n") != std::string::npos);

    // A folder listed twice and points that are no numbers: named, nothing ranked, nothing saved.
    dialog.findChild<QPlainTextEdit*>("SeasonContests")->setPlainText(QStringLiteral("a\nb\na"));
    dialog.findChild<QLineEdit*>("SeasonPoints")->setText(QStringLiteral("25, dwadzieścia"));
    dialog.RankClick();
    for (const char* present : {"Sezonu nie można policzyć:", "a"})
        QVERIFY2(shown().contains(QString::fromUtf8(present)), qPrintable(shown()));
    QVERIFY2(shown().count(QStringLiteral("SEASON.json")) >= 2, qPrintable(shown()));
    f.prompts.files = {f.Path("bad.csv")};
    f.prompts.errors.clear();
    dialog.SaveClick(ui::SeasonOutput::Csv);
    QVERIFY(!std::filesystem::exists(f.Path("bad.csv")));
    QVERIFY(!f.prompts.errors.empty() && f.prompts.errors.back().starts_with("Sezonu nie można policzyć:"));

    // ALTIMETR_KEEP_SCREENSHOTS=FOLDER keeps the dialog in both languages there to be looked at.
    if (const char* keep = std::getenv("ALTIMETR_KEEP_SCREENSHOTS")) {
        for (const Language language : {Language::Polish, Language::English}) {
            if (language == Language::English) f.Window().English1Click();
            ui::SeasonDialog shot(&f.Window(), f.Model());
            f.prompts.files = {season};
            shot.OpenClick();
            shot.show();
            QVERIFY(QTest::qWaitForWindowExposed(&shot));
            shot.grab().save(QString::fromUtf8(keep) + (language == Language::Polish
                                                            ? QStringLiteral("/season-pl.png")
                                                            : QStringLiteral("/season-en.png")));
        }
        f.Window().Polski1Click();
    }
}

QTEST_MAIN(TestSeasonWindow)
#include "test_season_window.moc"
