// What a judge meets in the contest panel beyond reading flights in: the row's context menu offering only
// what applies and naming the flight it acts on, which the chart then shows; manual results corrected
// and withdrawn; an accepted change of a file left visible; what the status bar says after a re-flight
// refused and with publishing switched on; a renamed contest; dialogs as wide as their titles; and the
// panel on a 1366 x 768 laptop, remembered where the judge left it.
#include <QAbstractItemModel>
#include <QApplication>
#include <QColor>
#include <QDockWidget>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "commands/contest_commands.h"
#include "contest/contest_folder.h"
#include "contest/journal.h"
#include "contest/manual_results.h"
#include "contest/penalties.h"
#include "contest/read_time.h"
#include "contest/row_columns.h"
#include "contest/sign_off.h"
#include "core/json.h"
#include "core/texts.h"
#include "files/settings_store.h"
#include "support/window_fixture.h"
#include "ui/contest_dock.h"
#include "ui/logic/contest_marks.h"
#include "ui/logic/contest_panel_texts.h"
#include "ui/logic/results_page.h"
#include "ui/qt_prompts.h"
#include "ui/results_dialog.h"

using namespace alt;
using alt::test::WindowFixture;

namespace {

// Gives the confirmation text now in the status bar. The label is found by its object name, so it
// has to keep the name "StatusConfirmation": findChild returns null for a name it does not find,
// and the result is used unchecked.
QString Status(WindowFixture& f) {
    return f.Window().findChild<QLabel*>("StatusConfirmation")->text();
}

// Gives the index of the first matching row in the model's own order, not in the sorted order of
// the table. With no match it gives the number of rows: of three rows, 3, which is no valid index.
// An index holds only until the rows change, so the tests look it up again after each command.
std::size_t RowOf(WindowFixture& f, const std::function<bool(const contest::Row&)>& which) {
    const auto& rows = f.Model().contest.rows;
    const auto at = std::find_if(rows.begin(), rows.end(), which);
    return at == rows.end() ? rows.size() : static_cast<std::size_t>(at - rows.begin());
}

// A flight's file name is the key the tests hold on to: the row's index may move when the folder
// is read again, the name does not.
std::size_t RowOfFile(WindowFixture& f, const std::string& file) {
    return RowOf(f, [&file](const contest::Row& r) { return r.file == file; });
}

// Gives the first manual row only, so a test that uses it keeps at most one manual result in the
// contest at a time.
std::size_t ManualRow(WindowFixture& f) {
    return RowOf(f, [](const contest::Row& r) { return r.status == contest::RowStatus::Manual; });
}

// Overwrites the one byte at half the file's length, so a file of 1000 bytes changes at offset 500
// and stays 1000 bytes long. The stream closes on return, so the change is on disk before the
// caller waits for the window to notice it. No journal entry is written.
void Alter(const std::string& path) {
    // Opened for reading and writing together, the file keeps its content; opened for writing
    // alone it would be emptied. Binary mode keeps the byte from being translated on the way.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(std::filesystem::file_size(path) / 2));
    file.put('\x01');
}

// The context menu of a row as the judge opens it: the object names of its items and their texts.
std::map<QString, QString> MenuOf(WindowFixture& f, std::size_t row) {
    auto* view = f.Window().findChild<QTableView*>("ContestTable");
    auto* sorted = qobject_cast<QSortFilterProxyModel*>(view->model());
    // Callers pass a row of the model, but the table shows a sorting proxy, so the index is
    // translated before its place on the screen is asked for.
    const QModelIndex index = sorted->mapFromSource(sorted->sourceModel()->index(static_cast<int>(row), 0));
    std::map<QString, QString> items;
    // Set before the menu is requested, because the menu is to be read while the request below is
    // still being handled. The map is captured by reference, which holds only as long as the timer
    // fires before this function returns. With no menu open the map stays empty and the checks for
    // offered items fail.
    QTimer::singleShot(50, [&items] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) items[action->objectName()] = action->text();
        // Closing without triggering an action lets the request return and leaves the contest as
        // it was, so one menu after another can be read.
        menu->close();
    });
    emit view->customContextMenuRequested(view->visualRect(index).center());
    return items;
}

// A contest "Puchar Wisły" with flights of 101 (default), 103 (bmp280) and 104 (bmp388) in round 1.
void ThreeFlights(WindowFixture& f) {
    // The window's questions are answered from lists filled beforehand: the folder from the files,
    // the contest's name from the typed texts. They have to be in place before the click that asks
    // for them.
    f.prompts.files = {f.Path("cup")};
    f.prompts.typed = {"Puchar Wisły"};
    f.Window().NewContest1Click();
    for (const auto& [profile, competitor] :
         {std::pair{"default", 101u}, {"bmp280", 103u}, {"bmp388", 104u}}) {
        const std::vector<uint8_t> image = test::ProfileImage(profile);
        // The flights go straight into the folder through the command, not through the window. The
        // panel therefore learns of them only by watching the folder, and the wait at the end is
        // needed before a test may use the rows.
        const auto added =
            commands::AddFlightToContest(f.Path("cup"), 1, image, competitor, 2345, contest::ReadTimeNow());
        QCOMPARE(added.added.outcome, contest::AddOutcome::Added);
    }
    // The panel follows the folder.
    QTRY_COMPARE_WITH_TIMEOUT(f.Model().contest.rows.size(), std::size_t(3), 3000);
}

} // namespace

// Each test builds its own window and contest, puts the answers to the coming questions into the
// fixture's prompts, then calls a menu handler or emits a panel signal as a click would. It checks
// the outcome in the model, the contest's files and the shown texts. The answers have to match the
// questions in number and order.
class TestContestJudge : public QObject {
    Q_OBJECT
  private slots:
    void theMenuOffersWhatAppliesAndTheChartShowsTheFlightActedOn();
    void anAcceptedChangeStaysVisible();
    void manualResultsAreCorrectedAndWithdrawn();
    void theStatusBarSaysWhatHappened();
    void smallDialogsShowTheirWholeTitle();
    void thePanelFitsALaptopAndIsPutBackWhereItWasLeft();
    void theContestIsCheckedAgainstItsJournalAndSignedOff();
    void thePanelMarksWhatTheJournalDoesNotExplain();
};

// Makes two changes behind the journal's back, one to a flight file and one to a sidecar, and
// leaves the first flight alone as the control. The marks column must tell the two apart in its
// tips, in both languages.
void TestContestJudge::thePanelMarksWhatTheJournalDoesNotExplain() {
    WindowFixture f;
    ThreeFlights(f);
    // Copies, not references: the rows are replaced when the panel reads the folder again, and the
    // file names and paths are needed after that.
    const contest::Row first = f.Model().contest.rows[0], second = f.Model().contest.rows[1],
                       third = f.Model().contest.rows[2];
    // A flight file changed, and a sidecar made void by hand, both without a journal entry.
    Alter(third.path);
    {
        // The sidecar is rewritten as a text editor would do it: parsed, two fields set, written
        // back whole. Going through the window's void command instead would write a journal entry,
        // and there would be nothing unexplained to mark.
        std::ifstream in(second.path + ".json", std::ios::binary);
        Json sidecar = ParseJson(std::string(std::istreambuf_iterator<char>(in), {})).value();
        sidecar["void"] = true;
        sidecar["void_reason"] = "ręcznie";
        std::ofstream(second.path + ".json", std::ios::binary | std::ios::trunc) << sidecar.dump();
    }
    // The two changes may be noticed in separate readings of the folder, so the wait ends only
    // when both are seen. The rows are looked up by file name on each try.
    QTRY_VERIFY_WITH_TIMEOUT(f.Model().contest.rows[RowOfFile(f, third.file)].altered &&
                                 f.Model().contest.rows[RowOfFile(f, second.file)].voided,
                             3000);
    auto* view = f.Window().findChild<QTableView*>("ContestTable");
    auto* sorted = qobject_cast<QSortFilterProxyModel*>(view->model());
    const int marks = f.Window().ContestPanel()->ColumnOf("marks");
    // Translates anew at each call instead of keeping an index, since the row's place in the
    // sorted table may differ after the rows or the language change.
    const auto cell = [&](const std::string& file) {
        return sorted->mapFromSource(
            sorted->sourceModel()->index(static_cast<int>(RowOfFile(f, file)), marks));
    };
    struct Case {
        std::string file;
        const char *mark, *tip; // nullptr: the row is not marked
    };
    // The Polish pass runs first and without a switch, as the window starts in Polish. The English
    // pass then checks that the same rows are told again in the new language, with no change in
    // the folder.
    for (const auto& [language, cases] :
         {std::pair{Language::Polish,
                    std::vector<Case>{
                        {first.file, nullptr, nullptr},
                        {second.file, "bez wpisu w dzienniku",
                         "stan lotu w pliku opisu nie zgadza się z dziennikiem"},
                        {third.file, "bez wpisu w dzienniku", "plik lotu zmieniony od wpisu w dzienniku"}}},
          std::pair{
              Language::English,
              std::vector<Case>{
                  {first.file, nullptr, nullptr},
                  {second.file, "not in the journal",
                   "the flight's status in its sidecar is not the one the journal explains"},
                  {third.file, "not in the journal", "the flight file changed since its journal entry"}}}}) {
        if (language == Language::English) f.Window().English1Click();
        // ALTIMETR_KEEP_SCREENSHOTS=FOLDER keeps the panel in both languages there to be looked at.
        if (const char* keep = std::getenv("ALTIMETR_KEEP_SCREENSHOTS"))
            f.Window().grab().save(QString::fromUtf8(keep) + QStringLiteral("/panel-marks-") +
                                   QLatin1String(LanguageCode(language).data()) + QStringLiteral(".png"));
        for (const Case& c : cases) {
            const QString shown = cell(c.file).data().toString();
            const QString tip = cell(c.file).data(Qt::ToolTipRole).toString();
            if (c.mark == nullptr) {
                // The flight left alone is checked twice: the model holds nothing unexplained, and
                // the cell has neither the English word nor the Polish stem "dzienni", which also
                // catches inflected forms such as "dzienniku".
                QVERIFY2(f.Model().contest.rows[RowOfFile(f, c.file)].unexplained.empty(), c.file.c_str());
                QVERIFY2(!shown.contains(QStringLiteral("journal")) &&
                             !shown.contains(QStringLiteral("dzienni")),
                         qPrintable(shown));
                continue;
            }
            // Looks for the text within the cell rather than comparing the whole, as the same
            // column also tells other things about a flight, such as an accepted change.
            QVERIFY2(shown.contains(QString::fromUtf8(c.mark)), qPrintable(shown));
            QVERIFY2(tip.contains(QString::fromUtf8(c.tip)), qPrintable(tip));
            QCOMPARE(cell(c.file).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        }
    }
    f.Window().Polski1Click();
}

// Follows one contest from a clean check through a changed file to the sign-off, and then through
// changes made after it, which must reach the journal with the jury's reason. The order matters:
// the jury's decision is recorded only because the results are already official.
void TestContestJudge::theContestIsCheckedAgainstItsJournalAndSignedOff() {
    WindowFixture f;
    ThreeFlights(f);
    f.Window().CheckContest1Click();
    QVERIFY(!f.prompts.messages.empty());
    const std::string agrees = f.prompts.messages.back().text;
    // Accepts the message in either language, so this step does not depend on which one the window
    // speaks.
    QVERIFY2(agrees.find("Folder zgadza się z dziennikiem zawodów") != std::string::npos ||
                 agrees.find("The folder agrees with the contest's journal") != std::string::npos,
             agrees.c_str());
    const contest::Row third = f.Model().contest.rows[2];
    Alter(third.path);
    // Called right after the change with no wait in between, so the check has to look at the files
    // themselves and not at what the panel last showed.
    f.Window().CheckContest1Click();
    const std::string found = f.prompts.messages.back().text;
    QVERIFY2(found.find(third.file + ": ") != std::string::npos, found.c_str());

    // The window's results say what the published page says: provisional, then official after the sign-off.
    const auto results = [&] { return ui::ResultsHtml(f.Model().contest, Language::English, "2027-01-04"); };
    QVERIFY2(results().find("Provisional results") != std::string::npos, results().c_str());
    // The first answer is the jury, the second the time for protests. "x" is no number, so the
    // sign-off must be dropped whole, with nothing kept of the jury already typed.
    f.prompts.typed = {"Nowak, Kowalska", "x"};
    f.Window().SignOffResults1Click();
    QVERIFY(!contest::ReadResultsStanding(f.Path("cup")).signOff);
    // The same answers with a readable number: now the standing is official, holds the jury as
    // typed and has an end of the protest time.
    f.prompts.typed = {"Nowak, Kowalska", "30"};
    f.Window().SignOffResults1Click();
    const contest::ResultsStanding standing = contest::ReadResultsStanding(f.Path("cup"));
    QVERIFY(standing.Official());
    QCOMPARE(standing.signOff->jury, std::string("Nowak, Kowalska"));
    QVERIFY(standing.signOff->protestUntil.has_value());
    QVERIFY2(results().find("Official results") != std::string::npos, results().c_str());
    QVERIFY2(results().find("Nowak, Kowalska") != std::string::npos, results().c_str());

    // A row's history tells the journal's entries of its flight, the sign-off asks a reason of a change.
    const std::size_t first = RowOfFile(f, f.Model().contest.rows[0].file);
    const std::string file = f.Model().contest.rows[first].file;
    // The panel's signal carries the row and the command as plain integers, hence the two casts
    // here and in the other tests.
    emit f.Window().ContestPanel()->RowCommandChosen(static_cast<int>(first),
                                                     static_cast<int>(ui::RowCommand::History));
    const std::string history = f.prompts.messages.back().text;
    QVERIFY2(history.find(file) != std::string::npos, history.c_str());
    QVERIFY2(history.find("SHA-256 ") != std::string::npos, history.c_str());

    // The desk and operator set in the window name its next change, and are kept for the next start.
    f.prompts.typed = {"Stół 2", "Anna Żak"};
    f.Window().DeskOperator1Click();
    // Competitor, round, height and reason, in the order they are asked. The height is typed with
    // a decimal comma: "212,5" is 212.5 m.
    f.prompts.typed = {"104", "1", "212,5", "awaria"};
    f.Window().ManualResult1Click();
    const contest::JournalReading journal = contest::ReadJournal(f.Path("cup"));
    // The last line of the journal must be the change just made. Its entry is read as raw JSON, so
    // the names of the fields in the file are checked as well as their values.
    QVERIFY(!journal.lines.empty() && journal.lines.back().entry);
    QCOMPARE(journal.lines.back().entry->at("desk").get<std::string>(), std::string("Stół 2"));
    QCOMPARE(journal.lines.back().entry->at("operator").get<std::string>(), std::string("Anna Żak"));
    QCOMPARE(journal.lines.back().entry->at("jury_decision").get<bool>(), true);
    QCOMPARE(f.Model().store.ReadString(files::setting::kJournalOperator), std::string("Anna Żak"));

    // Made valid again after the sign-off, a flight takes the jury's reason too.
    const std::string voided = f.Model().contest.rows[0].file;
    f.prompts.typed = {"lina zerwana"};
    // One signal works both ways: on a valid flight it makes it void, on a void one valid again.
    // Each call takes a reason of its own, so the typed answer is set before each, and the row is
    // looked up afresh.
    emit f.Window().ContestPanel()->RowVoidToggled(static_cast<int>(RowOfFile(f, voided)));
    QVERIFY(f.Model().contest.rows[RowOfFile(f, voided)].voided);
    f.prompts.typed = {"protest uwzględniony"};
    emit f.Window().ContestPanel()->RowVoidToggled(static_cast<int>(RowOfFile(f, voided)));
    QVERIFY(!f.Model().contest.rows[RowOfFile(f, voided)].voided);
    QCOMPARE(contest::ReadJournal(f.Path("cup")).lines.back().entry->at("reason").get<std::string>(),
             std::string("protest uwzględniony"));
    // The desk and operator are set without naming a window or a folder, so they outlive this
    // fixture. Cleared here, they do not turn up in the journal entries of a test that runs later.
    contest::SetJournalActor({});
}

// Brings the contest to four kinds of row at once: a valid flight, a void one, an altered one and
// a manual result. It reads each row's menu, then tries a penalty, and last checks that the chart
// goes to the flight acted on before the question comes.
void TestContestJudge::theMenuOffersWhatAppliesAndTheChartShowsTheFlightActedOn() {
    WindowFixture f;
    ThreeFlights(f);
    const contest::Row first = f.Model().contest.rows[0], second = f.Model().contest.rows[1],
                       third = f.Model().contest.rows[2];
    f.prompts.typed = {"lina zerwana"};
    emit f.Window().ContestPanel()->RowVoidToggled(1);
    QVERIFY(f.Model().contest.rows[RowOfFile(f, second.file)].voided);
    Alter(third.path);
    QTRY_VERIFY_WITH_TIMEOUT(f.Model().contest.rows[RowOfFile(f, third.file)].altered, 3000);
    f.prompts.typed = {"104", "1", "212,5", "awaria"};
    f.Window().ManualResult1Click();

    struct Case {
        std::size_t row;
        std::vector<const char*> offered, notOffered;
    };
    // The row numbers are worked out once, here, after the last change to the contest. Reading the
    // menus changes nothing, so they hold through the loop; a command added between would call for
    // looking them up again.
    const std::vector<Case> cases = {
        {RowOfFile(f, first.file),
         {"ContestRowCompare", "ContestRowVoid", "ContestRowNoData", "ContestRowCorrect",
          "ContestEvidenceSheet", "ContestRowPenalty"},
         {"ContestRowValid", "ContestRowAccept", "ContestRowCorrectManual", "ContestRowWithdrawManual"}},
        // A void flight is made valid, not void again, nor marked otherwise.
        {RowOfFile(f, second.file),
         {"ContestRowCompare", "ContestRowVoid", "ContestRowCorrect"},
         {"ContestRowValid", "ContestRowNoData", "ContestRowAccept", "ContestRowWithdrawManual"}},
        // An altered file is accepted before anything else is said of it.
        {RowOfFile(f, third.file),
         {"ContestRowAccept", "ContestRowCompare"},
         {"ContestRowVoid", "ContestRowValid", "ContestRowNoData", "ContestRowCorrect"}},
        // A manual result has no file: it is corrected or withdrawn.
        {ManualRow(f),
         {"ContestRowCorrectManual", "ContestRowWithdrawManual"},
         {"ContestRowCompare", "ContestRowVoid", "ContestRowNoData", "ContestRowAccept",
          "ContestEvidenceSheet", "ContestRowPenalty"}},
    };
    for (const Case& c : cases) {
        const auto items = MenuOf(f, c.row);
        // Items are told apart by object name, not by text, so the lists hold in any language.
        for (const char* name : c.offered)
            QVERIFY2(items.count(QString::fromLatin1(name)), name);
        for (const char* name : c.notOffered)
            QVERIFY2(!items.count(QString::fromLatin1(name)), name);
    }
    // The item keeps its object name when its meaning turns: on a void flight "ContestRowVoid"
    // reads as making it valid. That is why the list above expects it there and not
    // "ContestRowValid".
    QCOMPARE(MenuOf(f, RowOfFile(f, second.file)).at(QStringLiteral("ContestRowVoid")),
             QString::fromStdString(text::ContestMakeValid.Pick(alt::Language::Polish)));
    QCOMPARE(MenuOf(f, RowOfFile(f, first.file)).at(QStringLiteral("ContestRowPenalty")),
             QStringLiteral("Kara / premia…"));

    // A penalty from the row: the flight counts 0 and says why; an unknown kind writes nothing.
    f.prompts.typed = {"fine"};
    // Only one answer is given, as an unknown kind must end the command before a reason is asked
    // for.
    emit f.Window().ContestPanel()->RowCommandChosen(static_cast<int>(RowOfFile(f, first.file)),
                                                     static_cast<int>(ui::RowCommand::Penalty));
    QVERIFY(contest::ReadPenalties(f.Path("cup")).entries.empty());
    f.prompts.typed = {"zero", "poza polem"};
    emit f.Window().ContestPanel()->RowCommandChosen(static_cast<int>(RowOfFile(f, first.file)),
                                                     static_cast<int>(ui::RowCommand::Penalty));
    const contest::Row& zeroed = f.Model().contest.rows.at(RowOfFile(f, first.file));
    // A missing value becomes -1, so a flight left without a value cannot pass for one that counts
    // 0.
    QCOMPARE(zeroed.value.value_or(-1), 0.0);
    QCOMPARE(zeroed.penalties.size(), std::size_t(1));
    QCOMPARE(zeroed.penalties[0].reason, std::string("poza polem"));
    // The window's results show it on the competitor's line beside the round's value, as the page does.
    const std::string results = ui::ResultsHtml(f.Model().contest, Language::Polish, "2027-01-04");
    QVERIFY2(results.find("0.0 <span class=\"mark\">[zero]</span>") != std::string::npos, results.c_str());
    if (const char* keep = std::getenv("ALTIMETR_KEEP_SCREENSHOTS")) {
        for (const Language language : {Language::Polish, Language::English}) {
            if (language == Language::English) f.Window().English1Click();
            // A new dialog for each language, opened after the switch, so the page in the picture
            // is made in the language its file is named for.
            ui::ResultsDialog dialog(&f.Window(), f.Model(), f.Window().Printer(), "2027-01-04");
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            dialog.grab().save(QString::fromUtf8(keep) + QStringLiteral("/results-penalty-") +
                               QLatin1String(LanguageCode(language).data()) + QStringLiteral(".png"));
        }
        f.Window().Polski1Click();
    }

    // The chart shows the first flight; a command on the second shows that one before it asks, and the
    // question names the competitor, the round and the file.
    emit f.Window().ContestPanel()->RowClicked(static_cast<int>(RowOfFile(f, first.file)));
    auto* chartGroup = f.Window().findChild<QGroupBox*>("GroupB_Alt");
    QCOMPARE(chartGroup->title().toStdString(), first.file);
    // No text stands for a cancelled question. The command then changes nothing, so the new title
    // of the chart can only come from what was done before or while asking.
    f.prompts.typed = {std::nullopt};
    emit f.Window().ContestPanel()->RowCommandChosen(static_cast<int>(RowOfFile(f, second.file)),
                                                     static_cast<int>(ui::RowCommand::Correct));
    QCOMPARE(chartGroup->title().toStdString(), second.file);
    const std::string named =
        "Zawodnik " + std::to_string(second.competitor) + ", runda 1, plik " + second.file;
    // Found at position 0: the question has to begin with the competitor, round and file, not
    // merely mention them.
    QVERIFY2(f.prompts.textQuestions.back().find(named) == 0, f.prompts.textQuestions.back().c_str());
    // The void question, too.
    f.prompts.typed = {std::nullopt};
    emit f.Window().ContestPanel()->RowVoidToggled(static_cast<int>(RowOfFile(f, first.file)));
    QCOMPARE(chartGroup->title().toStdString(), first.file);
    QVERIFY(f.prompts.textQuestions.back().find(first.file) != std::string::npos);
}

// Takes one flight from altered to accepted and checks that the judge's reason is still told in
// each place the flight appears: the panel's row, the results in both languages and the evidence
// sheet.
void TestContestJudge::anAcceptedChangeStaysVisible() {
    WindowFixture f;
    ThreeFlights(f);
    const contest::Row row = f.Model().contest.rows[0];
    Alter(row.path);
    QTRY_VERIFY_WITH_TIMEOUT(f.Model().contest.rows[0].altered, 3000);
    f.prompts.typed = {"sędzia sprawdził"};
    emit f.Window().ContestPanel()->RowCommandChosen(0, static_cast<int>(ui::RowCommand::AcceptChange));
    const contest::Row accepted = f.Model().contest.rows[RowOfFile(f, row.file)];
    QVERIFY(!accepted.altered);
    // Accepted, the flight has a value again; it is not merely rid of its warning.
    QVERIFY(accepted.value);

    // The row, in both languages.
    const QAbstractItemModel* table = f.Window().findChild<QTableView*>("ContestTable")->model();
    auto* sorted = qobject_cast<const QSortFilterProxyModel*>(table);
    const int marks = f.Window().ContestPanel()->ColumnOf("marks");
    const QModelIndex cell =
        sorted->mapFromSource(sorted->sourceModel()->index(static_cast<int>(RowOfFile(f, row.file)), marks));
    QCOMPARE(cell.data().toString(),
             QStringLiteral("zmieniony po odczycie, zaakceptowany: sędzia sprawdził"));
    // The English text is taken from the column itself, so the window need not be switched to
    // English for it.
    QCOMPARE(contest::ShownText(*contest::FindRowColumn("marks"), accepted, Language::English),
             std::string("changed after reading, accepted: sędzia sprawdził"));

    // The results sheet, both languages.
    const std::string pl = ui::ResultsHtml(f.Model().contest, Language::Polish, "2027-01-04");
    QVERIFY(pl.find("Pliki zmienione po odczycie, zaakceptowane") != std::string::npos);
    QVERIFY(pl.find("zmieniony po odczycie, zaakceptowany: sędzia sprawdził") != std::string::npos);
    const std::string en = ui::ResultsHtml(f.Model().contest, Language::English, "2027-01-04");
    QVERIFY(en.find("changed after reading, accepted: sędzia sprawdził") != std::string::npos);

    // The evidence sheet.
    const std::string pdf = f.Path("sheet.pdf");
    // Answers the question of where to save the sheet, which comes up when the evidence sheet is
    // asked for.
    f.prompts.files = {pdf};
    emit f.Window().ContestPanel()->RowEvidenceSheet(static_cast<int>(RowOfFile(f, row.file)));
    QVERIFY(std::filesystem::exists(pdf));
    // The words inside the sheet are checked only where the tool that reads them is installed.
    // Elsewhere the test asks no more than that the file was written.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        // Line breaks and runs of spaces become single spaces, so the phrase is found even where
        // the sheet wraps it over two lines.
        const QString words = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        QVERIFY2(words.contains(QStringLiteral("zaakceptowany: sędzia sprawdził")), qPrintable(words));
    }
}

// One manual result goes through its whole life: entered as 212.5, replaced by 230, corrected to
// 225.5 and withdrawn. The panel shows one such row at most, while the file keeps each value that
// was given up.
void TestContestJudge::manualResultsAreCorrectedAndWithdrawn() {
    WindowFixture f;
    ThreeFlights(f);
    f.prompts.typed = {"120", "1", "212,5", "awaria altimetru"};
    f.Window().ManualResult1Click();
    QCOMPARE(*f.Model().contest.rows.at(ManualRow(f)).manualM, 212.5);
    // Counted anew at each call. Comparing the value alone would miss an old row left standing
    // beside the new one.
    const auto manuals = [&f] {
        return std::count_if(f.Model().contest.rows.begin(), f.Model().contest.rows.end(),
                             [](const contest::Row& r) { return r.status == contest::RowStatus::Manual; });
    };

    // Entered again for the same competitor and round: asked first; "no" changes nothing.
    f.prompts.answers = {Answer::Cancel};
    // Three answers and no reason: the question whether to replace comes after the height, and a
    // refusal there ends the command.
    f.prompts.typed = {"120", "1", "230"};
    f.Window().ManualResult1Click();
    QVERIFY(QString::fromStdString(f.prompts.messages.back().text)
                .contains(QStringLiteral("Zawodnik 120 ma już w tej rundzie wynik wpisany ręcznie 212.5 m")));
    QCOMPARE(*f.Model().contest.rows.at(ManualRow(f)).manualM, 212.5);
    QVERIFY(f.prompts.typed.empty()); // no reason was asked
    f.prompts.answers = {Answer::Ok};
    // The same entry with a fourth answer, since the reason is asked for once the replacement is
    // agreed to.
    f.prompts.typed = {"120", "1", "230", "pomyłka w zapisie"};
    f.Window().ManualResult1Click();
    QCOMPARE(manuals(), 1);
    QCOMPARE(*f.Model().contest.rows.at(ManualRow(f)).manualM, 230.0);
    QCOMPARE(Status(f), QStringLiteral("Zastąpiono wynik wpisany ręcznie: 120, R1"));

    // Corrected from the row: its value proposed, the dialog naming it.
    f.prompts.typed = {"225,5", "sędzia przeliczył"};
    emit f.Window().ContestPanel()->RowCommandChosen(static_cast<int>(ManualRow(f)),
                                                     static_cast<int>(ui::RowCommand::CorrectManual));
    // The command asks two things, the height and then the reason, so the proposal for the height
    // is the last but one of those recorded. It is the value now in force, 230.0, not the 212.5
    // entered first.
    QCOMPARE(f.prompts.textInitials[f.prompts.textInitials.size() - 2], std::string("230.0"));
    QVERIFY(f.prompts.textQuestions.back().find("Zawodnik 120, runda 1, wynik wpisany ręcznie 230.0 m") == 0);
    QCOMPARE(manuals(), 1);
    QCOMPARE(*f.Model().contest.rows.at(ManualRow(f)).manualM, 225.5);

    // Withdrawn with a reason: gone from the panel, kept in the file as withdrawn.
    f.prompts.typed = {"decyzja jury"};
    emit f.Window().ContestPanel()->RowCommandChosen(static_cast<int>(ManualRow(f)),
                                                     static_cast<int>(ui::RowCommand::WithdrawManual));
    QCOMPARE(manuals(), 0);
    QCOMPARE(Status(f), QStringLiteral("Wycofano wynik wpisany ręcznie: 120, R1"));
    const contest::ManualResults file = contest::ReadManualResults(f.Path("cup"));
    QVERIFY(file.results.empty());
    // Three, because a replaced value is kept as withdrawn too: 212.5 when entered again, 230 when
    // corrected, and 225.5 withdrawn by the jury, which is therefore the last.
    QCOMPARE(file.withdrawn.size(), std::size_t(3));
    QCOMPARE(file.withdrawn.back().reason, std::string("decyzja jury"));
    QCOMPARE(file.withdrawn.back().result.valueM, 225.5);
}

void TestContestJudge::theStatusBarSaysWhatHappened() {
    WindowFixture f;
    f.prompts.files = {f.Path("cup")};
    f.prompts.typed = {"Puchar Wisły"};
    f.Window().NewContest1Click();

    // A re-flight refused: the status bar says the flight is still in the window, unsaved.
    std::vector<uint8_t> other = test::ProfileImage("default");
    // Flipping the lowest bit changes the byte whatever it was, so the flight stored here surely
    // differs from the unchanged profile. It takes competitor 101's place in round 1 before the
    // altimeter is read.
    other[other.size() / 2] ^= 1;
    QCOMPARE(commands::AddFlightToContest(f.Path("cup"), 1, other, 101, 2345, contest::ReadTimeNow())
                 .added.outcome,
             contest::AddOutcome::Added);
    // The panel has to know of the stored flight before the altimeter is read, or there would be
    // no earlier flight to ask about and the prepared refusal would go unused.
    QTRY_COMPARE_WITH_TIMEOUT(f.Model().contest.rows.size(), std::size_t(1), 3000);
    f.prompts.answers = {Answer::Cancel};
    f.Window().B_Odczyt_AltimetruClick();
    // Refused for the contest, the reading is not thrown away: the window still holds it and marks
    // it as unsaved.
    QVERIFY(f.Model().unsavedDownload);
    QCOMPARE(Status(f),
             QString::fromStdString(ui::contest_text::ReflightNotAdded.Pick(alt::Language::Polish)));

    // "New contest…" on the open contest's folder renames it: its name is proposed, not the folder's.
    f.prompts.files = {f.Path("cup")};
    f.prompts.typed = {"Puchar Wisły 2027"};
    f.Window().NewContest1Click();
    // The name is proposed from the contest already in the folder. The folder is called "cup", so
    // a proposal made from its path would show here.
    QCOMPARE(f.prompts.textInitials.back(), std::string("Puchar Wisły"));
    QVERIFY(f.Window().ContestPanel()->windowTitle().contains(QStringLiteral("Puchar Wisły 2027")));

    // Publishing switched on says where the page is written.
    f.Store().WriteString(files::setting::kPublishResults, "1");
    // The setting is written first and the handler called after it, as the handler acts on the
    // setting it finds. With a contest open the page has to be on disk by the time the call
    // returns.
    f.Window().PublishResults1Click();
    const std::string page = contest::PathInFolder(f.Path("cup"), "results.html");
    QVERIFY(std::filesystem::exists(page));
    QCOMPARE(Status(f),
             QString::fromStdString(ui::contest_text::PublishedAt.Pick(alt::Language::Polish) + page));
    // Without a contest open, that it will be written when one is.
    WindowFixture g;
    // A second window with a store of its own and no contest, so neither the setting nor the
    // folder of the first one can bear on the message.
    g.Store().WriteString(files::setting::kPublishResults, "1");
    g.Window().PublishResults1Click();
    QCOMPARE(Status(g),
             QString::fromStdString(ui::contest_text::PublishWhenOpened.Pick(alt::Language::Polish)));
}

// Opens the text question by itself, with no main window, for three titles in both languages, and
// measures the dialog while it is open.
void TestContestJudge::smallDialogsShowTheirWholeTitle() {
    ui::QtPrompts prompts(nullptr, {});
    for (const TextPair* caption :
         {&ui::contest_text::RowCorrectManual, &ui::contest_text::RowAcceptChange, &text::MenuNewContest}) {
        for (const char* title :
             {caption->Pick(alt::Language::Polish), caption->Pick(alt::Language::English)}) {
            // Stays 0 if no dialog turns up, so the comparison below fails rather than passing
            // unmeasured.
            int width = 0;
            // Set before the question is asked, as AskText returns only once its dialog is closed.
            // Rejecting the dialog ends the call with no text, which the check on AskText expects.
            QTimer::singleShot(50, [&width] {
                auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                if (dialog == nullptr) return;
                width = dialog->width();
                dialog->reject();
            });
            QVERIFY(!prompts.AskText("Powód:", title, ""));
            // The title in a bold face of the application's size, and the title bar's buttons beside it.
            QFont bold = QApplication::font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            // Three line heights are allowed for the buttons and margins: a title 200 pixels wide
            // in a face 16 high asks for a dialog of at least 200 + 48 = 248.
            const int least = metrics.horizontalAdvance(QString::fromUtf8(title)) + 3 * metrics.height();
            QVERIFY2(width >= least,
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(title).arg(width).arg(least)));
        }
    }
}

// Fills the panel with what takes the most room, then runs three starts of the window on the same
// settings: the first leaves the panel docked at a chosen width, the second finds that width and
// leaves it floating, the third finds it floating at its size.
void TestContestJudge::thePanelFitsALaptopAndIsPutBackWhereItWasLeft() {
    WindowFixture f;
    ThreeFlights(f);
    {
        // The inner block closes the roster before it is imported, so that the whole file is on
        // disk when the window reads it.
        std::ofstream roster(f.Path("roster.csv"), std::ios::binary);
        roster << "competitor;name;class\n101;Grzegorz Brzęczyszczykiewicz-Wąsowicz;S1B\n"
                  "103;Małgorzata Żółkiewska-Ćwiklińska;S1B\n104;Jan Kowalski;S1B\n";
    }
    f.prompts.files = {f.Path("roster.csv")};
    f.Window().ImportRoster1Click();
    f.prompts.typed = {"120", "1", "99,5", "awaria"};
    f.Window().ManualResult1Click();
    f.prompts.typed = {"lina zerwana"};
    // Gives one row a status and a reason to show, so the columns are measured with text in them
    // and not empty.
    emit f.Window().ContestPanel()->RowVoidToggled(0);
    f.Window().resize(1366, 768);
    QVERIFY(QTest::qWaitForWindowExposed(&f.Window()));
    // Lets the pending layout work run, so the column positions measured below belong to the new
    // size.
    QCoreApplication::processEvents();

    // The round's value, status and marks are in view without scrolling; a long name is cut, and whole as
    // its tip.
    ui::ContestDock* panel = f.Window().ContestPanel();
    auto* view = panel->findChild<QTableView*>("ContestTable");
    for (const char* key : {"value", "status", "marks"}) {
        const int column = panel->ColumnOf(key);
        // A column's right edge is its left edge plus its width: one that begins at 300 and is 80
        // wide needs a viewport of at least 380. All three must fit with the table not scrolled.
        QVERIFY2(view->columnViewportPosition(column) + view->columnWidth(column) <=
                     view->viewport()->width(),
                 qPrintable(QStringLiteral("%1 ends at %2 of %3")
                                .arg(QLatin1String(key))
                                .arg(view->columnViewportPosition(column) + view->columnWidth(column))
                                .arg(view->viewport()->width())));
    }
    auto* sorted = qobject_cast<QSortFilterProxyModel*>(view->model());
    const auto cell = [&](std::size_t row, const char* key) {
        return sorted->mapFromSource(
            sorted->sourceModel()->index(static_cast<int>(row), panel->ColumnOf(key)));
    };
    const std::size_t longName = RowOf(f, [](const contest::Row& r) { return r.competitor == 101; });
    QCOMPARE(cell(longName, "name").data(Qt::ToolTipRole).toString(),
             QStringLiteral("Grzegorz Brzęczyszczykiewicz-Wąsowicz"));
    // Shows that the name really is cut at this width. Without it the check of the tip would say
    // nothing about a name too long for its column.
    QVERIFY(view->columnWidth(panel->ColumnOf("name")) <
            view->fontMetrics().horizontalAdvance(QStringLiteral("Grzegorz Brzęczyszczykiewicz-Wąsowicz")));
    // A manual result came from no altimeter: no serial "0".
    QCOMPARE(cell(ManualRow(f), "serial").data().toString(), QString());

    // Its width beside the chart comes back at the next start (on a wider screen, where it may be wider).
    f.Window().resize(1700, 900);
    QTRY_COMPARE(f.Window().width(), 1700);
    f.Window().resizeDocks({panel}, {480}, Qt::Horizontal);
    // The layout may not give exactly 480, so two pixels either way are allowed. The width it did
    // give is what the next start is held to.
    QTRY_VERIFY(std::abs(panel->width() - 480) <= 2);
    const int docked = panel->width();
    // Closing comes before the restart because the next window can only find what this one has
    // left behind.
    QVERIFY(f.Window().close());
    {
        // Declared before the window that is given them, these are destroyed after it, so they
        // last as long as it does.
        FlightState flights;
        DeviceIdentity device;
        const auto next = f.Restart(flights, device);
        // Brought to the same size as the window that was closed, since the docked width can only
        // be compared exactly when there is as much room for it.
        next->resize(1700, 900);
        QVERIFY(QTest::qWaitForWindowExposed(next.get()));
        QTRY_VERIFY(next->ContestPanel()->isVisible());
        QTRY_COMPARE(next->ContestPanel()->width(), docked);
        // Floating, its place and size come back.
        next->ContestPanel()->setFloating(true);
        next->ContestPanel()->resize(520, 610);
        QTRY_COMPARE(next->ContestPanel()->size(), QSize(520, 610));
        // Closed a second time, now with the panel floating, so that the third start finds this
        // state and not the docked one.
        QVERIFY(next->close());
    }
    FlightState flights;
    DeviceIdentity device;
    const auto next = f.Restart(flights, device);
    QVERIFY(QTest::qWaitForWindowExposed(next.get()));
    QTRY_VERIFY(next->ContestPanel()->isFloating());
    // The main window is not resized this time: a floating panel has a size of its own, which must
    // come back whatever the main window's is.
    QTRY_COMPARE(next->ContestPanel()->size(), QSize(520, 610));
}

QTEST_MAIN(TestContestJudge)
#include "test_contest_judge.moc"
