// The contest from the window: a new contest folder, downloads saved into it under the panel's round
// (once), the void mark, a row shown as the current flight, and the results as CSV.
#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "commands/contest_commands.h"
#include "contest/contest_file.h"
#include "contest/contest_folder.h"
#include "contest/ranking_columns.h"
#include "contest/read_time.h"
#include "contest/row_columns.h"
#include "contest/sign_off.h"
#include "core/json.h"
#include "core/language.h"
#include "support/window_fixture.h"
#include "ui/class_rules_dialog.h"
#include "ui/contest_dock.h"
#include "ui/logic/contest_marks.h"
#include "ui/logic/contest_panel.h"
#include "ui/logic/results_page.h"
#include "ui/results_dialog.h"
#include "ui/sheet/evidence_sheet.h"

using namespace alt;
using alt::test::WindowFixture;

class TestContestPanel : public QObject {
    Q_OBJECT
  private slots:
    void downloadsGoIntoTheContestOnceUnderTheRound();
    void noContestNoPanel();
    void resultsPageRanksEscapesAndSavesAPdf();
    void panelAndResultsPageFollowTheColumnTables();
    void panelRedrawsOnlyTheRowsThatChanged();
    void roundIsKeptFolderFollowedAndAReFlightAsked();
    void aFolderThatIsNoContestIsOpenedOnlyWhenTheJudgeSaysSo();
    void panelFitsALaptopScreenBesideTheControls();
    void classRulesAndRosterFromTheContestMenu();
    void judgesWordsOnARowAndAManualResult();
    void evidenceSheetOfARowAndOfTheFlightOnScreen();
    void publishedPageFollowsEveryChangeAndAFailureIsToldOnce();
    void resultsByClassAndInLargePrint();
    void resultsCsvIsTheClassStandingsInTheWindowsLanguage();
    void manualResultsThatCannotBeReadAreToldOnceAndShown();
    void aDownloadIsAddedAsItsOwnFlightWhateverTheWorkingRecordHolds();
    void resultsCsvEndsSayingWhetherTheJurySignedThemOff();
};

void TestContestPanel::resultsCsvEndsSayingWhetherTheJurySignedThemOff() {
    WindowFixture f;
    const std::string folder = f.Path("cup");
    f.prompts.files = {folder};
    f.prompts.typed = {"Puchar Wisły"};
    f.Window().NewContest1Click();
    f.Window().B_Odczyt_AltimetruClick();
    QCOMPARE(f.Model().contest.rows.size(), std::size_t(1));
    const auto windowCsv = [&] {
        const std::string csv = f.Path("results.csv");
        std::filesystem::remove(csv);
        f.prompts.files = {csv};
        f.Window().ContestResultsCsv1Click();
        std::ifstream in(csv, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto cliCsv = [&](const char* lang) {
        QProcess cli;
        cli.start(QStringLiteral(ALTIMETR_CLI),
                  {QStringLiteral("--lang"), QLatin1String(lang), QStringLiteral("table"),
                   QString::fromStdString(folder), QStringLiteral("--ranking"), QStringLiteral("--csv")});
        if (!cli.waitForFinished(10000) || cli.exitCode() != 0) return std::string("failed");
        return cli.readAllStandardOutput().toStdString();
    };
    // After the standings and an empty line, the last line: provisional with the time it was made.
    const std::string provisional = windowCsv();
    const std::size_t last = provisional.rfind("\r\n\r\n");
    QVERIFY2(last != std::string::npos && provisional.find("\r\n1,101,") < last, provisional.c_str());
    QVERIFY2(provisional.substr(last).starts_with("\r\n\r\nWyniki nieoficjalne (20") &&
                 provisional.ends_with(")\r\n"),
             provisional.c_str());

    // Signed off, with a protest time: official, in the window's CSV as in the command line's.
    QCOMPARE(contest::SignOffResults(folder, "Nowak, Kowalska", 30), contest::SignOffOutcome::Done);
    const contest::SignOff signOff = *contest::ReadResultsStanding(folder).signOff;
    for (const auto& [lang, words] :
         {std::pair{"pl", std::string("\"Wyniki oficjalne (") + signOff.local +
                              "), jury: Nowak, Kowalska, dziennik " + signOff.head.substr(0, 12) +
                              ", protesty do " + *signOff.protestUntil + "\"\r\n"},
          std::pair{"en", std::string("\"Official results (") + signOff.local +
                              "), jury: Nowak, Kowalska, journal head " + signOff.head.substr(0, 12) +
                              ", protests until " + *signOff.protestUntil + "\"\r\n"}}) {
        if (std::string(lang) == "en") f.Window().English1Click();
        const std::string official = windowCsv();
        QVERIFY2(official.ends_with("\r\n\r\n" + words), official.c_str());
        // The keys of a Polish window's header are Polish; the English sheet is the command line's own.
        const std::string cli = cliCsv(lang);
        QVERIFY2(cli.ends_with("\r\n\r\n" + words), cli.c_str());
        if (std::string(lang) == "en") QCOMPARE(cli, official);
    }
    f.Window().Polski1Click();
}

void TestContestPanel::downloadsGoIntoTheContestOnceUnderTheRound() {
    WindowFixture f;
    const std::string folder = f.Path("cup");
    f.prompts.files = {folder};
    f.prompts.typed = {"Puchar Wisły"};
    f.Window().NewContest1Click();
    QVERIFY(f.Window().ContestPanel()->isVisibleTo(&f.Window()));
    QVERIFY(f.Window().ContestPanel()->windowTitle().contains(QStringLiteral("Puchar Wisły")));
    QVERIFY(std::filesystem::exists(folder + "/contest.json"));

    // Round 2, then a read: saved into the folder by the naming rule, filtered, one row, nothing unsaved.
    f.Model().contest.round = 2;
    f.Window().B_Odczyt_AltimetruClick();
    QCOMPARE(f.Model().contest.rows.size(), std::size_t(1));
    const contest::Row row = f.Model().contest.rows[0];
    QCOMPARE(row.round, 2);
    QCOMPARE(row.competitor, uint32_t(101));
    QVERIFY(row.file.rfind("R2_Z101_S2345_", 0) == 0);
    QVERIFY(f.State().MainFiltered);
    QVERIFY(!f.Model().unsavedDownload);
    auto* status = f.Window().findChild<QLabel*>("StatusConfirmation");
    QVERIFY(status->text().startsWith(QStringLiteral("Dodano do zawodów: ")));

    // The same flight read again is not added twice; the status bar names the file holding it.
    f.Window().B_Odczyt_AltimetruClick();
    QCOMPARE(f.Model().contest.rows.size(), std::size_t(1));
    QVERIFY(status->text().contains(QString::fromStdString(row.file)));

    // Void with a reason (kept in the sidecar), shown in the table; and valid again.
    f.prompts.typed = {"lina zerwana"};
    emit f.Window().ContestPanel()->RowVoidToggled(0);
    QVERIFY(f.Model().contest.rows[0].voided);
    QCOMPARE(f.Model().contest.rows[0].voidReason, std::string("lina zerwana"));
    const QAbstractItemModel* table = f.Window().findChild<QTableView*>("ContestTable")->model();
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->index(0, f.Window().ContestPanel()->ColumnOf("status")).data().toString(),
             QStringLiteral("nieważny: lina zerwana"));
    emit f.Window().ContestPanel()->RowVoidToggled(0);
    QVERIFY(!f.Model().contest.rows[0].voided);

    // A click on the row shows that flight as the current flight.
    f.Window().BZerowanieClick();
    emit f.Window().ContestPanel()->RowClicked(0);
    QCOMPARE(f.Window().findChild<QGroupBox*>("GroupB_Alt")->title().toStdString(), row.file);

    // The results as CSV: a header line and the competitor's best round.
    const std::string csv = f.Path("results.csv");
    f.prompts.files = {csv};
    f.Window().ContestResultsCsv1Click();
    QFile file(QString::fromStdString(csv));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QVERIFY(lines.size() >= 2);
    QVERIFY(lines[1].contains("101"));

    // The contest is remembered: the next start opens it again.
    FlightState flights;
    DeviceIdentity device;
    const auto next = f.Restart(flights, device);
    QCOMPARE(next->Model().contest.rows.size(), std::size_t(1));
}

void TestContestPanel::noContestNoPanel() {
    WindowFixture f;
    QVERIFY(!f.Window().ContestPanel()->isVisibleTo(&f.Window()));
    f.Window().ContestResultsCsv1Click();
    QCOMPARE(f.prompts.messages.size(), std::size_t(1));
    QCOMPARE(f.prompts.messages[0].text, std::string("Najpierw otwórz zawody."));
    // A download without a contest goes nowhere but the window.
    f.Window().B_Odczyt_AltimetruClick();
    QVERIFY(f.Model().unsavedDownload);
}

void TestContestPanel::resultsPageRanksEscapesAndSavesAPdf() {
    WindowFixture f;
    const std::string folder = f.Path("league");
    QCOMPARE(int(contest::CreateContest(folder, "Liga <b>&</b> \"Orły\"")),
             int(contest::CreateOutcome::Created));
    const contest::ReadTime at = contest::ReadTimeNow();
    struct Flight {
        const char* profile;
        int round;
        uint32_t competitor, serial;
    };
    const Flight flights[] = {{"default", 1, 101, 2345}, {"bmp280", 1, 103, 2500}, {"bmp388", 2, 104, 4321}};
    for (const Flight& flight : flights) {
        const std::vector<uint8_t> image = test::ProfileImage(flight.profile);
        const auto added =
            commands::AddFlightToContest(folder, flight.round, image, flight.competitor, flight.serial, at);
        QCOMPARE(int(added.added.outcome), int(contest::AddOutcome::Added));
    }
    QVERIFY(ui::OpenContestAt(f.Model(), folder));
    QCOMPARE(f.Model().contest.rows.size(), std::size_t(3));

    ui::ResultsDialog dialog(&f.Window(), f.Model(), f.Window().Printer(), "2026-12-15");
    const QString page = dialog.findChild<QTextBrowser*>("ResultsPage")->toPlainText();
    QVERIFY(page.contains(QStringLiteral("Liga <b>&</b> \"Orły\""))); // shown as typed, not as markup
    QVERIFY(page.contains(QStringLiteral("Klasyfikacja ogólna")));
    QVERIFY(page.contains(QStringLiteral("Runda 2")));
    QVERIFY(page.contains(QStringLiteral("2026-12-15")));
    // The overall ranking comes first on the page, led by the highest flight (104, 320 m), then 103.
    QVERIFY2(page.indexOf(QStringLiteral("104")) < page.indexOf(QStringLiteral("103")), qPrintable(page));

    // Each round's heading keeps clear of the table above it.
    QTextDocument* document = dialog.findChild<QTextBrowser*>("ResultsPage")->document();
    document->setTextWidth(600);
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    QTextFrame* tableAbove = nullptr;
    int headings = 0;
    for (QTextFrame* frame : document->rootFrame()->childFrames()) {
        if (tableAbove != nullptr) {
            const QTextBlock heading = document->findBlock(tableAbove->lastPosition() + 1);
            if (heading.text().startsWith(QStringLiteral("Runda"))) {
                ++headings;
                // From the last cell's text to the heading's text.
                const QTextBlock lastCell = document->findBlock(tableAbove->lastPosition() - 1);
                const qreal gap =
                    layout->blockBoundingRect(heading).top() - layout->blockBoundingRect(lastCell).bottom();
                QVERIFY2(gap >= 10, qPrintable(heading.text() + QStringLiteral(": %1").arg(gap)));
            }
        }
        tableAbove = frame;
    }
    QVERIFY(headings >= 1);

    const std::string pdf = f.Path("results.pdf");
    QVERIFY(dialog.SavePdf(pdf));
    QFile file(QString::fromStdString(pdf));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    // The PDF's metadata names the results and the contest.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("pdfinfo is not installed");
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    QVERIFY(pdfinfo.waitForFinished(30000));
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    QVERIFY2(info.contains(QStringLiteral("Title:           Wyniki zawodów — Liga <b>&</b> \"Orły\"")),
             qPrintable(info));
}

// Every column of the row table meant for the window is in the panel, in the table's order, found by
// its key, with the heading and the cell text the column gives, in both languages; the results page
// shows its rankings' window columns in order.
void TestContestPanel::panelAndResultsPageFollowTheColumnTables() {
    contest::Row flight;
    flight.round = 2;
    flight.competitor = 101;
    flight.serial = 2345;
    flight.rawMaxM = 151.2;
    flight.apexM = 150.04999999999998;
    flight.confidence = 0;
    flight.readAt = "2026-05-03T14:22:05";
    flight.file = "R2_Z101_S2345_20260503-142205.alt";
    flight.robustApexM = 150.3;
    flight.robustBandM = 0.4;
    flight.robustDoubts = {analysis::ApexDoubt::DipNearApex};
    contest::Row voided = flight;
    voided.competitor = 103;
    voided.apexM = 160.0;
    voided.confidence = 2;
    voided.robustDoubts.clear();
    voided.voided = true;
    voided.voidReason = "lina zerwana";
    contest::Row broken;
    broken.file = "empty.alt";
    broken.problem = contest::RowProblem::Empty;
    ui::ContestView view;
    view.folder = contest::ContestFolder{};
    view.rows = {flight, voided, broken};

    ui::ContestDock dock(nullptr);
    auto* view_ = dock.findChild<QTableView*>("ContestTable");
    const QAbstractItemModel* table = view_->model();
    const auto cell = [table](int row, int column) { return table->index(row, column); };
    const auto rowOf = [&](int row) { return cell(row, 0).data(Qt::UserRole + 1).toInt(); };
    for (const Language lang : kLanguages) {
        dock.Show(view, lang);
        view_->sortByColumn(0, Qt::AscendingOrder);
        int shown = 0;
        for (const contest::RowColumn& column : contest::RowColumns()) {
            if (!column.In(contest::kInWindow)) {
                QCOMPARE(dock.ColumnOf(column.key), -1);
                continue;
            }
            const int at = dock.ColumnOf(column.key);
            QCOMPARE(at, shown++);
            // The heading in full as its tip (the window may show it shortened).
            QCOMPARE(table->headerData(at, Qt::Horizontal, Qt::ToolTipRole).toString(),
                     QString::fromUtf8(column.heading.Pick(lang)));
            for (int row = 0; row < table->rowCount(); ++row)
                QCOMPARE(cell(row, at).data().toString(),
                         QString::fromStdString(contest::ShownText(column, view.rows[rowOf(row)], lang)));
        }
        QCOMPARE(table->columnCount(), shown);
    }
    // What the column marks: the doubtful apex yellow, the file that is no flight red, a robust apex
    // with a doubt yellow with the doubt in words as its tip, and a mark in words beside the row.
    const int apex = dock.ColumnOf("apex_m");
    const int mark = dock.ColumnOf("problem");
    const int robust = dock.ColumnOf("robust_apex");
    const int marks = dock.ColumnOf("marks");
    const QString dip = QString::fromUtf8(analysis::ApexDoubtText(analysis::ApexDoubt::DipNearApex)
                                              .Pick(Language::English)); // the language last shown
    for (int row = 0; row < table->rowCount(); ++row) {
        const contest::Row& r = view.rows[rowOf(row)];
        QCOMPARE(cell(row, apex).data(Qt::BackgroundRole).value<QColor>() == QColor(Qt::yellow),
                 r.IsDoubtful());
        QCOMPARE(cell(row, mark).data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red), !r.IsFlight());
        const bool inDoubt = r.RobustInDoubt();
        QCOMPARE(cell(row, robust).data(Qt::BackgroundRole).value<QColor>() == QColor(Qt::yellow), inDoubt);
        QCOMPARE(cell(row, robust).data(Qt::ToolTipRole).toString().contains(dip), inDoubt);
        QCOMPARE(cell(row, marks).data().toString().contains(QStringLiteral("robust apex in doubt")),
                 inDoubt);
    }
    // With ALTIMETR_SHOTS=DIR the panel is saved there with its robust column in view, in both languages.
    if (const QString shots = qEnvironmentVariable("ALTIMETR_SHOTS"); !shots.isEmpty())
        for (const Language lang : kLanguages) {
            dock.Show(view, lang);
            dock.resize(700, 260);
            view_->scrollTo(cell(0, robust));
            QVERIFY(
                dock.grab().save(shots + QStringLiteral("/contest_panel_robust_") +
                                 (lang == Language::Polish ? QStringLiteral("pl") : QStringLiteral("en")) +
                                 QStringLiteral(".png")));
        }

    for (const Language lang : kLanguages) {
        const std::string page = ui::ResultsHtml(view, lang, "2026-12-15");
        std::vector<std::string> expected;
        for (const auto& column : contest::OverallRankingColumns())
            if (column.In(contest::kInWindow)) expected.push_back(column.heading.Pick(lang));
        expected.push_back(contest::RoundHeading(2, lang));
        for (const auto& column : contest::OverallRankingColumns())
            if (column.In(contest::kInWindow))
                expected.push_back(contest::ShownText(column, contest::RankOverall(view.rows)[0], lang));
        for (const auto& column : contest::RoundRankingColumns())
            if (column.In(contest::kInWindow)) expected.push_back(column.heading.Pick(lang));
        const auto find = [&](const std::string& cell, std::size_t from) {
            const std::string escaped = ui::HtmlEscaped(cell);
            return std::min(page.find("<th>" + escaped + "</th>", from),
                            page.find("<td>" + escaped + "</td>", from));
        };
        // The round's flight with its score, then its robust apex, band and doubt mark beside it.
        expected.insert(expected.end(), {"101", "150.0", "150.3 \u00b1 0.4 ?"});
        std::size_t from = 0;
        for (const std::string& cell : expected) {
            const std::size_t at = find(cell, from);
            QVERIFY2(at != std::string::npos, (cell + " in " + page).c_str());
            from = at + 1;
        }
    }
}

// A command that leaves the contest alone costs the panel nothing; a void mark changes its one row in
// place, an added flight is one inserted row, a removed one one removed row; the sorted table and the
// row a click names follow.
void TestContestPanel::panelRedrawsOnlyTheRowsThatChanged() {
    ui::ContestView view;
    view.folder = contest::ContestFolder{};
    for (uint32_t competitor : {101u, 102u, 103u, 104u}) {
        contest::Row row;
        row.round = 1;
        row.competitor = competitor;
        row.apexM = 100.0 + competitor;
        row.confidence = 2;
        row.file = "R1_Z" + std::to_string(competitor) + ".alt";
        view.rows.push_back(row);
    }
    ui::ContestDock dock(nullptr);
    dock.Show(view, Language::Polish);
    auto* table = dock.findChild<QTableView*>("ContestTable");
    table->sortByColumn(dock.ColumnOf("apex_m"), Qt::DescendingOrder);
    const QAbstractItemModel* source = static_cast<QSortFilterProxyModel*>(table->model())->sourceModel();

    struct Change {
        const char* what;
        std::function<void(ui::ContestView&)> edit;
        int changedRows, insertedRows, removedRows;
    };
    const Change changes[] = {
        {"nothing", [](ui::ContestView&) {}, 0, 0, 0},
        {"void mark", [](ui::ContestView& v) { v.rows[2].voided = true; }, 1, 0, 0},
        {"flight added",
         [](ui::ContestView& v) {
             v.rows.insert(v.rows.begin() + 1, v.rows[0]);
             v.rows[1].competitor = 99;
         },
         0, 1, 0},
        {"flight gone", [](ui::ContestView& v) { v.rows.erase(v.rows.begin()); }, 0, 0, 1},
    };
    for (const Change& change : changes) {
        change.edit(view);
        QSignalSpy changed(source, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(source, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(source, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(source, &QAbstractItemModel::modelReset);
        dock.Show(view, Language::Polish);
        int changedRows = 0;
        for (const auto& signal : changed)
            changedRows += signal[1].toModelIndex().row() - signal[0].toModelIndex().row() + 1;
        int insertedRows = 0, removedRows = 0;
        for (const auto& signal : inserted)
            insertedRows += signal[2].toInt() - signal[1].toInt() + 1;
        for (const auto& signal : removed)
            removedRows += signal[2].toInt() - signal[1].toInt() + 1;
        QVERIFY2(reset.isEmpty(), change.what);
        QVERIFY2(changedRows == change.changedRows, change.what);
        QVERIFY2(insertedRows == change.insertedRows, change.what);
        QVERIFY2(removedRows == change.removedRows, change.what);

        // Every row of the table shows the view's row its click names, highest apex first.
        QCOMPARE(source->rowCount(), int(view.rows.size()));
        QSignalSpy clicked(&dock, &ui::ContestDock::RowClicked);
        const int file = dock.ColumnOf("file");
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const QModelIndex index = table->model()->index(row, file);
            emit table->clicked(index);
            const auto& shown = view.rows[clicked.takeFirst()[0].toInt()];
            QCOMPARE(index.data().toString(), QString::fromStdString(shown.file));
            if (row > 0)
                QVERIFY(table->model()
                            ->index(row - 1, dock.ColumnOf("apex_m"))
                            .data(Qt::UserRole + 3)
                            .toDouble() >= *shown.apexM);
        }
    }
    // Another language changes every text but adds and removes nothing.
    QSignalSpy reset(source, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(source, &QAbstractItemModel::rowsInserted);
    dock.Show(view, Language::English);
    QVERIFY(reset.isEmpty() && inserted.isEmpty());
}

void TestContestPanel::roundIsKeptFolderFollowedAndAReFlightAsked() {
    WindowFixture f;
    const std::string folder = f.Path("field");
    f.prompts.files = {folder}; // a new folder, typed in the dialog
    f.prompts.typed = {"Memoriał"};
    f.Window().NewContest1Click();
    QCOMPARE(f.prompts.fileRequests.back().kind, FileDialogKind::NewFolder);
    QVERIFY(std::filesystem::is_directory(folder));
    f.Window().ContestPanel()->findChild<QSpinBox*>("ContestRound")->setValue(3);
    QCOMPARE(f.Model().contest.round, 3);

    // Another program adds a flight of competitor 101 to round 3: the panel shows it without a click.
    std::vector<uint8_t> other = test::ProfileImage("default");
    other[other.size() / 2] ^= 1;
    QCOMPARE(commands::AddFlightToContest(folder, 3, other, 101, 2345, contest::ReadTimeNow()).added.outcome,
             contest::AddOutcome::Added);
    QTRY_COMPARE_WITH_TIMEOUT(f.Model().contest.rows.size(), std::size_t(1), 3000);
    QCOMPARE(f.Window().findChild<QTableView*>("ContestTable")->model()->rowCount(), 1);

    // A read of the same competitor into round 3 asks first; "no" leaves the download unsaved.
    f.prompts.answers = {Answer::Cancel};
    f.Window().B_Odczyt_AltimetruClick();
    QCOMPARE(f.Model().contest.rows.size(), std::size_t(1));
    QVERIFY(f.Model().unsavedDownload);
    QVERIFY(QString::fromStdString(f.prompts.messages.back().text)
                .contains(QStringLiteral("Zawodnik 101 ma już zaliczony lot w rundzie 3")));
    // Another window on the same folder opens the contest at round 3 and reads a new flight of 101: asked,
    // added as a re-flight, and the earlier one is replaced.
    WindowFixture second;
    second.prompts.files = {folder};
    second.Window().OpenContest1Click();
    QCOMPARE(second.Model().contest.round, 3);
    second.prompts.answers = {Answer::Ok};
    second.Window().B_Odczyt_AltimetruClick();
    QCOMPARE(second.Model().contest.rows.size(), std::size_t(2));
    QCOMPARE(std::count_if(second.Model().contest.rows.begin(), second.Model().contest.rows.end(),
                           [](const contest::Row& r) { return r.replaced; }),
             1);
    QVERIFY(QString::fromStdString(second.prompts.messages.back().text)
                .contains(QStringLiteral("ma już zaliczony")));
    // The same bytes read once more are already there: nothing to ask.
    const std::size_t asked = second.prompts.messages.size();
    second.Window().B_Odczyt_AltimetruClick();
    QCOMPARE(second.Model().contest.rows.size(), std::size_t(2));
    QVERIFY(std::none_of(second.prompts.messages.begin() + static_cast<std::ptrdiff_t>(asked),
                         second.prompts.messages.end(),
                         [](const auto& m) { return m.text.find("ma już zaliczony") != std::string::npos; }));

    // Another process enters a result: the first window shows it without a click.
    QTRY_COMPARE_WITH_TIMEOUT(f.Model().contest.rows.size(), second.Model().contest.rows.size(), 3000);
    const std::size_t before = f.Model().contest.rows.size();
    QProcess cli;
    cli.start(QStringLiteral(ALTIMETR_CLI),
              {QStringLiteral("result"), QStringLiteral("add"), QString::fromStdString(folder),
               QStringLiteral("--competitor"), QStringLiteral("120"), QStringLiteral("--round"),
               QStringLiteral("1"), QStringLiteral("--value"), QStringLiteral("99.5"),
               QStringLiteral("--reason"), QStringLiteral("jury")});
    QVERIFY(cli.waitForFinished(10000));
    QCOMPARE(cli.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(f.Model().contest.rows.size(), before + 1, 3000);

    // The round comes back with the contest after a restart.
    FlightState flights;
    DeviceIdentity device;
    const auto next = f.Restart(flights, device);
    QCOMPARE(next->Model().contest.round, 3);
    QCOMPARE(next->ContestPanel()->findChild<QSpinBox*>("ContestRound")->value(), 3);
}

void TestContestPanel::aFolderThatIsNoContestIsOpenedOnlyWhenTheJudgeSaysSo() {
    WindowFixture f;
    const std::string folder = f.Path("holiday photos");
    std::filesystem::create_directories(folder);
    f.prompts.files = {folder};
    f.prompts.answers = {Answer::Cancel};
    f.Window().OpenContest1Click();
    QVERIFY(!f.Model().contest.folder);
    QVERIFY(std::filesystem::is_empty(folder)); // nothing written into it
    QVERIFY(QString::fromStdString(f.prompts.messages.back().text)
                .contains(QStringLiteral("Otworzyć go jako zawody?")));
    f.prompts.files = {folder};
    f.prompts.answers = {Answer::Ok};
    f.Window().OpenContest1Click();
    QVERIFY(f.Model().contest.folder);
}

void TestContestPanel::panelFitsALaptopScreenBesideTheControls() {
    WindowFixture f;
    f.prompts.files = {f.Path("cup")};
    f.prompts.typed = {"Puchar"};
    f.Window().NewContest1Click();
    f.Window().show();
    f.Window().resize(1366, 740);
    QVERIFY(QTest::qWaitForWindowExposed(&f.Window()));
    QCoreApplication::processEvents();
    const QWidget* client = f.Window().centralWidget();
    const QWidget* comparison = f.Window().findChild<QGroupBox*>("GroupB_Por");
    const QDockWidget* panel = f.Window().ContestPanel();
    QVERIFY(panel->isVisible());
    QCOMPARE(f.Window().width(), 1366);
    // The comparison group lies inside the controls' area, and the panel beside it, not over it.
    QVERIFY(comparison->geometry().right() < client->width());
    QVERIFY(panel->geometry().left() >= client->geometry().right());
    QVERIFY(panel->width() >= 340);
}

void TestContestPanel::classRulesAndRosterFromTheContestMenu() {
    WindowFixture f;
    const std::string folder = f.Path("cup");
    f.prompts.files = {folder};
    f.prompts.typed = {"Puchar"};
    f.Window().NewContest1Click();

    // A target class without targets is refused, and the dialog comes back as the judge left it.
    int shown = 0;
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<ui::ClassRulesDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            QTimer::singleShot(10, answer);
            return;
        }
        if (++shown == 1) {
            dialog->AddRow({"S1B", 0, 0, 1, 0, "", 0});
            dialog->AddRow({"TGT", 2, 0, 1, 2, "", 0});
            dialog->findChild<QSpinBox*>("TeamSize")->setValue(2);
            QTimer::singleShot(0, answer);
        } else {
            QCOMPARE(dialog->Form().rows.size(), std::size_t(2));
            auto* table = dialog->findChild<QTableWidget*>("ClassRules");
            table->item(1, 5)->setText(QStringLiteral("1:250 2:300"));
            // A missing round: a penalty of 50 m each.
            static_cast<QComboBox*>(table->cellWidget(1, 7))->setCurrentIndex(1);
            static_cast<QDoubleSpinBox*>(table->cellWidget(1, 8))->setValue(50);
        }
        dialog->accept();
    };
    QTimer::singleShot(0, answer);
    f.Window().ContestClasses1Click();
    QCOMPARE(shown, 2);
    QVERIFY(QString::fromStdString(f.prompts.messages.back().text).contains(QStringLiteral("TGT")));
    const auto file = contest::ReadContestFile(folder);
    QVERIFY(file);
    QCOMPARE(file->at("name").get<std::string>(), std::string("Puchar"));
    QCOMPARE(file->at("classes").size(), std::size_t(2));
    QCOMPARE(file->at("classes")[1].at("targets").at("2").get<double>(), 300.0);
    QCOMPARE(file->at("classes")[1].at("missing").get<std::string>(), std::string("penalty"));
    QCOMPARE(file->at("classes")[1].at("missing_penalty").get<double>(), 50.0);
    QCOMPARE(file->at("teams").at("size").get<int>(), 2);

    // A roster with a number given twice changes nothing; a spreadsheet's file with a BOM is kept.
    const auto write = [&f](const char* name, const std::string& text) {
        std::ofstream(f.Path(name), std::ios::binary) << text;
        return f.Path(name);
    };
    f.prompts.files = {write("bad.csv", "competitor;name;class\n101;Anna Żak;S1B\n101;Jan Nowak;S1B\n")};
    f.Window().ImportRoster1Click();
    QVERIFY(!std::filesystem::exists(folder + "/roster.csv"));
    QVERIFY(QString::fromStdString(f.prompts.messages.back().text)
                .startsWith(QStringLiteral("Nie zaimportowano")));
    f.prompts.files = {write("good.csv", "\xEF\xBB\xBF"
                                         "competitor;name;class\n101;Anna Żak;S1B\n")};
    f.Window().ImportRoster1Click();
    QVERIFY(std::filesystem::exists(folder + "/roster.csv"));
    QVERIFY(f.Window().findChild<QLabel*>("StatusConfirmation")->text().endsWith(QStringLiteral(": 1")));
}

void TestContestPanel::judgesWordsOnARowAndAManualResult() {
    WindowFixture f;
    const std::string folder = f.Path("cup");
    f.prompts.files = {folder};
    f.prompts.typed = {"Puchar"};
    f.Window().NewContest1Click();
    f.Window().B_Odczyt_AltimetruClick();
    QCOMPARE(f.Model().contest.rows.size(), std::size_t(1));
    ui::ContestDock* panel = f.Window().ContestPanel();
    const QAbstractItemModel* table = f.Window().findChild<QTableView*>("ContestTable")->model();
    const auto shown = [&](const char* key) {
        return table->index(0, panel->ColumnOf(key)).data().toString();
    };
    const auto command = [&](ui::RowCommand c) { emit panel->RowCommandChosen(0, static_cast<int>(c)); };
    const auto row = [&] { return f.Model().contest.rows.at(0); };

    // No data, with a reason: told in words in the panel, and the round counts nothing.
    f.prompts.typed = {"czujnik zamarzł"};
    command(ui::RowCommand::NoData);
    QCOMPARE(row().status, contest::RowStatus::NoData);
    QCOMPARE(shown("status"), QStringLiteral("Brak danych: czujnik zamarzł"));
    QVERIFY(!row().value);
    command(ui::RowCommand::ConfirmValid);
    QCOMPARE(row().status, contest::RowStatus::Valid);

    // A correction keeps the file's own number and round beside it; one without a reason changes nothing.
    f.prompts.typed = {"102", "2", "pożyczony altimetr"};
    command(ui::RowCommand::Correct);
    QCOMPARE(row().competitor, uint32_t(102));
    QCOMPARE(row().round, 2);
    QVERIFY(row().corrected);
    QVERIFY(shown("marks").contains(QStringLiteral("poprawiony (101, R1)")));
    f.prompts.typed = {"103", "2", "  "};
    command(ui::RowCommand::Correct);
    QCOMPARE(row().competitor, uint32_t(102));
    QVERIFY(QString::fromStdString(f.prompts.messages.back().text)
                .startsWith(QStringLiteral("Zmiana wymaga powodu")));

    // Bytes changed behind the program's back: flagged and not counted until the judge accepts them.
    const std::string path = row().path;
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(std::filesystem::file_size(path) / 2));
        file.put('\x01');
    }
    QTRY_VERIFY_WITH_TIMEOUT(row().altered, 3000);
    QVERIFY(!row().value);
    f.prompts.typed = {"sędzia sprawdził"};
    command(ui::RowCommand::AcceptChange);
    QVERIFY(!row().altered);

    // A manual result (a decimal comma as typed on a Polish keyboard); a value that is no number is refused.
    f.prompts.typed = {"104", "1", "212,5", "awaria altimetru"};
    f.Window().ManualResult1Click();
    const auto manual =
        std::find_if(f.Model().contest.rows.begin(), f.Model().contest.rows.end(),
                     [](const contest::Row& r) { return r.status == contest::RowStatus::Manual; });
    QVERIFY(manual != f.Model().contest.rows.end());
    QCOMPARE(manual->competitor, uint32_t(104));
    QCOMPARE(*manual->manualM, 212.5);
    f.prompts.typed = {"104", "1", "abc"};
    f.Window().ManualResult1Click();
    QCOMPARE(f.Model().contest.rows.size(), std::size_t(2));
    QVERIFY(
        QString::fromStdString(f.prompts.messages.back().text).contains(QStringLiteral("nic nie zapisano")));
}

// The evidence sheet from the row's context menu and, for the flight on screen, from the File menu:
// the same one-page PDF naming the row's file; a download never saved has no file to stand for.
void TestContestPanel::evidenceSheetOfARowAndOfTheFlightOnScreen() {
    WindowFixture f;
    f.prompts.files = {f.Path("cup")};
    f.prompts.typed = {"Puchar"};
    f.Window().NewContest1Click();
    f.Window().B_Odczyt_AltimetruClick();
    QCOMPARE(f.Model().contest.rows.size(), std::size_t(1));
    const contest::Row row = f.Model().contest.rows[0];

    const auto textOf = [](const std::string& pdf) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
        text.waitForFinished();
        return text.readAllStandardOutput().toStdString();
    };
    const std::string fromRow = f.Path("row.pdf");
    f.prompts.files = {fromRow};
    emit f.Window().ContestPanel()->RowEvidenceSheet(0);
    // Its words are read back where pdftotext is installed (not under Wine); elsewhere it must be a PDF.
    const bool readable = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    const auto isPdf = [](const std::string& pdf) {
        QFile file(QString::fromStdString(pdf));
        return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
    };
    QVERIFY(isPdf(fromRow));
    std::string text = textOf(fromRow);
    if (readable) {
        QVERIFY2(text.find("Karta lotu") != std::string::npos, text.c_str());
        QVERIFY2(text.find(row.imageSha256) != std::string::npos, text.c_str());
        QVERIFY2(text.find("Podpis sędziego") != std::string::npos, text.c_str());
        // Both estimates, the robust one with its band.
        QVERIFY(row.robustApexM && row.robustBandM);
        char robust[64];
        std::snprintf(robust, sizeof robust, "%.1f m \u00b1 %.1f m", *row.robustApexM, *row.robustBandM);
        QVERIFY2(text.find("Odporny szczyt") != std::string::npos, text.c_str());
        QVERIFY2(text.find(robust) != std::string::npos, (robust + (" in " + text)).c_str());
    }
    // A robust apex in doubt: its doubts in words, and the judge told to look at the chart.
    commands::FlightEvidence doubtful = commands::ReadFlightEvidence(row.path);
    doubtful.row.robustDoubts = {analysis::ApexDoubt::DipNearApex, analysis::ApexDoubt::FewSamples};
    const std::string doubtfulPdf = f.Path("doubtful.pdf");
    {
        const QByteArray bytes = ui::EvidenceSheetPdf(doubtful, Language::English);
        QFile out(QString::fromStdString(doubtfulPdf));
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
    }
    if (readable) {
        const std::string words = textOf(doubtfulPdf);
        for (const analysis::ApexDoubt doubt : doubtful.row.robustDoubts)
            QVERIFY2(words.find(analysis::ApexDoubtText(doubt).Pick(alt::Language::English)) !=
                         std::string::npos,
                     words.c_str());
        QVERIFY2(words.find("look at the chart before posting") != std::string::npos, words.c_str());
        QVERIFY2(words.find("robust apex in doubt") != std::string::npos, words.c_str());
    }

    // A download not saved: nothing to make the sheet from, and it says so.
    f.Model().contest.folder.reset();
    f.Window().B_Odczyt_AltimetruClick();
    f.prompts.Clear();
    f.Window().EvidenceSheet1Click();
    QCOMPARE(f.prompts.messages.size(), std::size_t(1));
    QCOMPARE(f.prompts.messages[0].text, std::string(ui::kEvidenceNeedsFile.Pick(alt::Language::Polish)));

    // Opened from its file, the flight on screen has its sheet from the File menu.
    f.prompts.files = {row.path};
    f.prompts.answers = {Answer::Discard};
    f.Window().BLaduj_pomiarClick();
    const std::string fromMenu = f.Path("menu.pdf");
    f.prompts.files = {fromMenu};
    f.Window().EvidenceSheet1Click();
    QVERIFY(isPdf(fromMenu));
    text = textOf(fromMenu);
    if (readable) QVERIFY2(text.find(row.file) != std::string::npos, text.c_str());
}

void TestContestPanel::publishedPageFollowsEveryChangeAndAFailureIsToldOnce() {
    WindowFixture f;
    const std::string folder = f.Path("cup");
    f.prompts.files = {folder};
    f.prompts.typed = {"Puchar <b>"};
    f.Window().NewContest1Click();
    const std::string page = folder + "/results.html";
    const auto pageText = [&page] {
        std::ifstream in(page);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    QAction* publish = f.Window().findChild<QAction*>("PublishResults1");
    QVERIFY(publish->isCheckable() && !publish->isChecked());
    publish->trigger();
    QVERIFY(pageText().find("Puchar &lt;b&gt;") != std::string::npos);
    f.Window().B_Odczyt_AltimetruClick();
    QVERIFY(pageText().find("101") != std::string::npos);

    // A page that cannot be written is told once; publishing goes on and works again when it can.
    std::filesystem::remove(page);
    std::filesystem::create_directory(page);
    const std::size_t before = f.prompts.messages.size();
    f.prompts.typed = {"a", "b"};
    emit f.Window().ContestPanel()->RowVoidToggled(0);
    emit f.Window().ContestPanel()->RowVoidToggled(0);
    emit f.Window().ContestPanel()->RowVoidToggled(0);
    QCOMPARE(f.prompts.messages.size(), before + 1);
    QVERIFY(QString::fromStdString(f.prompts.messages.back().text)
                .startsWith(QStringLiteral("Nie można opublikować")));
    std::filesystem::remove(page);
    emit f.Window().ContestPanel()->RowVoidToggled(0);
    QVERIFY(pageText().find("101") != std::string::npos);

    // The choice is remembered.
    FlightState flights;
    DeviceIdentity device;
    const auto next = f.Restart(flights, device);
    QVERIFY(next->findChild<QAction*>("PublishResults1")->isChecked());
}

void TestContestPanel::resultsByClassAndInLargePrint() {
    WindowFixture f;
    const std::string folder = f.Path("cup");
    f.prompts.files = {folder};
    f.prompts.typed = {"Puchar"};
    f.Window().NewContest1Click();
    std::ofstream(folder + "/contest.json", std::ios::trunc)
        << R"({"format":"altimetr-contest","version":1,"name":"Puchar","classes":[{"id":"S1B"}]})";
    std::ofstream(folder + "/roster.csv") << "competitor;name;class\n101;Anna <Żak>;S1B\n";
    f.Window().B_Odczyt_AltimetruClick();
    f.prompts.typed = {"lina zerwana"};
    emit f.Window().ContestPanel()->RowVoidToggled(0);

    // Class by class with the roster's names (escaped), and the void flight listed with its reason.
    const std::string page = ui::ResultsHtml(f.Model().contest, Language::Polish, "2026-12-16");
    for (const char* part : {"Klasa S1B", "Anna &lt;Żak&gt;", "lina zerwana"})
        QVERIFY2(page.find(part) != std::string::npos, part);

    ui::ResultsDialog dialog(&f.Window(), f.Model(), f.Window().Printer(), "2026-12-16");
    auto* document = dialog.findChild<QTextBrowser*>("ResultsPage")->document();
    const qreal usual = document->defaultFont().pointSizeF();
    dialog.findChild<QCheckBox*>("ResultsLargePrint")->setChecked(true);
    QVERIFY(document->defaultFont().pointSizeF() > 1.5 * usual);
    const std::string pdf = f.Path("large.pdf");
    QVERIFY(dialog.SavePdf(pdf));
    QVERIFY(std::filesystem::file_size(pdf) > 0);
}

// The Contest menu's CSV and the results window's CSV and JSON give the class standings the command
// line gives, in the window's language, with the teams; a Polish spreadsheet opens the Polish CSV as it is.
void TestContestPanel::resultsCsvIsTheClassStandingsInTheWindowsLanguage() {
    WindowFixture f;
    const std::string folder = f.Path("cup");
    f.prompts.files = {folder};
    f.prompts.typed = {"Puchar"};
    f.Window().NewContest1Click();
    std::ofstream(folder + "/contest.json", std::ios::trunc)
        << R"({"name":"Puchar","classes":[{"id":"S1B"}],"teams":{"size":1}})";
    std::ofstream(folder + "/roster.csv") << "competitor;name;class;team\n101;Anna Żak;S1B;PL\n7;Jan Bez;;\n";
    f.Window().B_Odczyt_AltimetruClick();
    QCOMPARE(f.Model().contest.rows.size(), std::size_t(1));
    auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };

    const std::string menuCsv = f.Path("menu.csv");
    f.prompts.files = {menuCsv};
    f.Window().ContestResultsCsv1Click();
    const std::string menu = read(menuCsv);
    QVERIFY2(menu.starts_with("miejsce,zawodnik,najlepsza wysokość [m],"), menu.c_str());
    // The class first, the competitor in no class after it, named so and without a place.
    QVERIFY2(menu.find("\r\n1,101,") < menu.find("\r\n,7,"), menu.c_str());
    QVERIFY2(menu.find(",Bez klasy,Jan Bez,") != std::string::npos, menu.c_str());
    QVERIFY2(menu.find("\r\n\r\nklasa,miejsce,drużyna,wynik,zawodnicy\r\nS1B,1,PL,") != std::string::npos,
             menu.c_str());

    // The results window's CSV: its dialog proposes what a Polish spreadsheet opens.
    ui::ResultsDialog dialog(&f.Window(), f.Model(), f.Window().Printer(), "2026-12-16");
    const std::string dialogCsv = f.Path("dialog.csv");
    f.prompts.files = {dialogCsv};
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto* ask = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(ask && ask->objectName() == QStringLiteral("CsvLayoutDialog"));
        asked = true;
        QCOMPARE(ask->findChild<QComboBox*>("CsvSeparator")->currentData().toChar(), QChar(';'));
        ask->accept();
    });
    dialog.SaveCsvClick();
    QVERIFY(asked);
    const std::string laid = read(dialogCsv);
    QVERIFY2(laid.starts_with("\xEF\xBB\xBFmiejsce;zawodnik;"), laid.c_str());
    QVERIFY2(laid.find(";S1B;Anna Żak;") != std::string::npos, laid.c_str());
    QVERIFY2(laid.find(",") != std::string::npos && laid.find(".") == std::string::npos, laid.c_str());
    // After the standings and the teams, the last line says the results are provisional.
    QVERIFY2(laid.find("\r\n\r\nWyniki nieoficjalne (") != std::string::npos && laid.ends_with(")\r\n"),
             laid.c_str());

    // JSON: the standings of `table --ranking --json` with the teams beside them.
    const std::string json = f.Path("results.json");
    QVERIFY(dialog.SaveAs(ui::ResultsDialog::Format::Json, json));
    const auto saved = ParseJson(read(json));
    QVERIFY(saved && saved->is_object());
    QCOMPARE(saved->at("standings").size(), std::size_t(2));
    QCOMPARE(saved->at("teams")[0].at("team").get<std::string>(), std::string("PL"));

    // The contest.json written by hand, as README shows it, keeps the round over a restart.
    f.Window().ContestPanel()->findChild<QSpinBox*>("ContestRound")->setValue(2);
    const auto kept = contest::ReadContestFile(folder);
    QVERIFY(kept);
    QCOMPARE(kept->at("round").get<int>(), 2);
    QCOMPARE(kept->at("name").get<std::string>(), std::string("Puchar"));
    FlightState flights;
    DeviceIdentity device;
    const auto next = f.Restart(flights, device);
    QCOMPARE(next->Model().contest.round, 2);
}

// Manual results the window cannot read are said once, with which, and above the results; the flight
// rows stay.
void TestContestPanel::manualResultsThatCannotBeReadAreToldOnceAndShown() {
    WindowFixture f;
    const std::string folder = f.Path("cup");
    f.prompts.files = {folder};
    f.prompts.typed = {"Puchar"};
    f.Window().NewContest1Click();
    f.Window().B_Odczyt_AltimetruClick();
    std::ofstream(folder + "/manual-results.json", std::ios::trunc)
        << R"({"format":"altimetr-manual-results","version":1,"results":[)"
           R"({"competitor":7,"round":1,"value_m":1,"reason":"x","entered_at":"20260601-120000"},)"
           R"({"competitor":8,"round":0,"value_m":1,"reason":"x","entered_at":"20260601-120000"}]})";
    const std::size_t before = f.prompts.messages.size();
    QVERIFY(ui::OpenContestAt(f.Model(), folder));
    QCOMPARE(f.prompts.messages.size(), before + 1);
    const std::string said = f.prompts.messages.back().text;
    QVERIFY2(said.find("Nie wszystkie wyniki wpisane ręcznie") != std::string::npos, said.c_str());
    QVERIFY2(said.find("wpis 2 (round)") != std::string::npos, said.c_str());
    // Told once while it lasts.
    QVERIFY(ui::OpenContestAt(f.Model(), folder));
    QCOMPARE(f.prompts.messages.size(), before + 1);
    const std::string html = ui::ResultsHtml(f.Model().contest, Language::Polish, "2026-06-01");
    QVERIFY2(html.find("wpis 2 (round) nie daje się odczytać") != std::string::npos, html.c_str());
    QCOMPARE(f.Model().contest.rows.size(), std::size_t(2)); // the flight and the manual result that reads
}

// A comparison loaded after the download decodes into the shared working record: the flight added
// keeps its own competitor and altimeter, not the comparison's.
void TestContestPanel::aDownloadIsAddedAsItsOwnFlightWhateverTheWorkingRecordHolds() {
    WindowFixture f;
    f.Window().B_Odczyt_AltimetruClick(); // no contest yet: the download stays in the window
    QCOMPARE(f.State().Work.CompetitorNumber, uint16_t(101));
    const std::string folder = f.Path("cup");
    f.prompts.files = {folder};
    f.prompts.typed = {"Puchar"};
    f.Window().NewContest1Click();
    f.State().Work.CompetitorNumber = 999; // what a comparison's header leaves behind
    f.State().Work.SerialNumber = 7;
    f.State().Work.Image.assign(f.State().Work.Image.size(), 0);
    AddDownloadToContest(f.Model());
    QCOMPARE(f.Model().contest.rows.size(), std::size_t(1));
    QCOMPARE(f.Model().contest.rows[0].competitor, uint32_t(101));
    QVERIFY2(f.Model().contest.rows[0].file.find("_Z101_S2345_") != std::string::npos,
             f.Model().contest.rows[0].file.c_str());
}

QTEST_MAIN(TestContestPanel)
#include "test_contest_panel.moc"
