// The judge's word on a contest's rows: statuses, re-flights, rows without a round, corrections, files
// altered since they were read and manual results, as the rows, their flags, the values they count and
// the rankings show them; then the same kept in a real folder's sidecars and manual results.
#include <gtest/gtest.h>

#include <fstream>

#include "commands/contest_commands.h"
#include "commands/setup_problem_texts.h"
#include "contest/add_flight.h"
#include "contest/contest_setup.h"
#include "contest/flight_marks.h"
#include "contest/manual_results.h"
#include "contest/ranking.h"
#include "contest/results_page.h"
#include "contest_fixture.h"
#include "files/flight_sidecar.h"

namespace alt::contest {
namespace {

using test::ContestFolderTest;
using test::ProfileImage;

// A row as if read from a flight file. The raw maximum is 0.4 m above the apex on purpose: if the
// raw value were counted, 300.0 would come out as 300.4 and the table would fail. The file name is
// put together from row.readAt, because the parameter has been moved from by then; it is a label,
// not a full contest name.
Row Flight(int round, uint32_t competitor, double apex, std::string readAt) {
    Row row;
    row.round = round;
    row.competitor = competitor;
    row.serial = 2345;
    row.rawMaxM = apex + 0.4;
    row.apexM = apex;
    row.confidence = 2;
    row.readAt = std::move(readAt);
    row.file = "R" + std::to_string(round) + "_Z" + std::to_string(competitor) + "_" + row.readAt + ".alt";
    return row;
}

// For cases in which the name itself decides, such as the copy number of two reads in the same
// second.
Row Named(Row row, std::string file) {
    row.file = std::move(file);
    return row;
}

// Keeps the older void fields in step with the status: Void also sets voided and its reason, while
// any other status leaves voided false and the reason in statusReason alone.
Row With(Row row, RowStatus status, std::string reason = "") {
    row.status = status;
    row.voided = status == RowStatus::Void;
    row.statusReason = reason;
    if (row.voided) row.voidReason = reason;
    return row;
}

// A manual result has no file and no apex; its height is in manualM. Its time of entry stands in
// readAt, where it competes with the times at which flights were read.
Row Manual(int round, uint32_t competitor, double value, std::string readAt) {
    Row row;
    row.round = round;
    row.competitor = competitor;
    row.readAt = std::move(readAt);
    row.status = RowStatus::Manual;
    row.manualM = value;
    return row;
}

// The file's own numbers are saved before the new ones overwrite them; in the other order the
// originals would be lost.
Row Corrected(Row row, uint32_t competitor, int round) {
    row.corrected = true;
    row.originalCompetitor = row.competitor;
    row.originalRound = row.round;
    row.competitor = competitor;
    row.round = round;
    return row;
}

// Sets the flag and leaves the status, so such a row still shows as "valid" while it counts for
// nothing.
Row Altered(Row row) {
    row.altered = true;
    return row;
}

// What one row must show, in the order of the case's rows. An empty value means that the row is
// listed but does not count.
struct Expected {
    std::string status;
    std::vector<std::string> flags;
    std::optional<double> value;
};

// A competitor missing from best must be missing from the overall ranking too, as the two maps are
// compared whole.
struct Case {
    const char* name;
    std::vector<Row> rows;
    std::vector<Expected> expected;
    std::map<uint32_t, double> best; // the overall ranking's best round per competitor
};

TEST(FlightStatuses, RowsCountAsTheirStatusFlagsAndReadsSay) {
    // Two cases need a closer look. For reads of one second the copy numbers are compared as
    // numbers: -10 is later than -2, which is later than the plain name, so 300.0 counts; compared
    // as text, -10 would come before -2. The manual 123.46 counts as 123.5, so the value is
    // rounded to one decimal before it is ranked.
    const std::vector<Case> cases = {
        {"valid counts, the others are listed and do not",
         {Flight(1, 7, 300.0, "2026-06-01T10:00:00"),
          With(Flight(1, 8, 310.0, "2026-06-01T10:01:00"), RowStatus::Void, "falstart"),
          With(Flight(1, 9, 320.0, "2026-06-01T10:02:00"), RowStatus::NoData, "bateria"),
          With(Flight(1, 10, 330.0, "2026-06-01T10:03:00"), RowStatus::Old)},
         {{"valid", {}, 300.0}, {"void", {}, {}}, {"no_data", {}, {}}, {"old", {}, {}}},
         {{7, 300.0}}},
        {"a re-flight: the last read counts, whatever it scored",
         {Flight(2, 7, 300.0, "2026-06-01T10:00:00"), Flight(2, 7, 250.0, "2026-06-01T11:00:00")},
         {{"valid", {"replaced"}, {}}, {"valid", {}, 250.0}},
         {{7, 250.0}}},
        {"a re-flight read in the same second: the taken name's copy is the later read",
         {Named(Flight(2, 7, 300.0, "2026-06-01T10:00:00"), "R2_Z007_S2345_20260601-100000-10.alt"),
          Named(Flight(2, 7, 280.0, "2026-06-01T10:00:00"), "R2_Z007_S2345_20260601-100000-2.alt"),
          Named(Flight(2, 7, 250.0, "2026-06-01T10:00:00"), "R2_Z007_S2345_20260601-100000.alt")},
         {{"valid", {}, 300.0}, {"valid", {"replaced"}, {}}, {"valid", {"replaced"}, {}}},
         {{7, 300.0}}},
        {"a void or no-data read is no re-flight's rival",
         {Flight(2, 7, 300.0, "2026-06-01T10:00:00"),
          With(Flight(2, 7, 350.0, "2026-06-01T11:00:00"), RowStatus::NoData, "nic")},
         {{"valid", {}, 300.0}, {"no_data", {}, {}}},
         {{7, 300.0}}},
        {"a manual result counts, and replaces an earlier read",
         {Flight(1, 7, 300.0, "2026-06-01T10:00:00"), Manual(1, 7, 123.46, "2026-06-01T12:00:00"),
          Manual(2, 8, 99.0, "2026-06-01T12:00:00")},
         {{"valid", {"replaced"}, {}}, {"manual", {}, 123.5}, {"manual", {}, 99.0}},
         {{7, 123.5}, {8, 99.0}}},
        {"a file without a round is listed, not ranked",
         {Flight(0, 7, 400.0, "2026-06-01T10:00:00"), Flight(1, 7, 200.0, "2026-06-01T10:05:00")},
         {{"valid", {"no_round"}, {}}, {"valid", {}, 200.0}},
         {{7, 200.0}}},
        {"a correction moves the flight to another competitor and round",
         {Corrected(Flight(0, 0, 400.0, "2026-06-01T10:00:00"), 7, 2),
          Flight(2, 7, 200.0, "2026-06-01T09:00:00")},
         {{"valid", {"corrected"}, 400.0}, {"valid", {"replaced"}, {}}},
         {{7, 400.0}}},
        {"an altered file is listed and never counted",
         {Altered(Flight(1, 7, 400.0, "2026-06-01T10:00:00")), Flight(1, 8, 200.0, "2026-06-01T10:05:00")},
         {{"valid", {"altered"}, {}}, {"valid", {}, 200.0}},
         {{8, 200.0}}},
    };
    for (const Case& c : cases) {
        // The table is const and ApplyContestSetup changes the rows in place, so it gets a copy.
        std::vector<Row> rows = c.rows;
        // Works out the flags and counted values that the checks and the ranking below rely on,
        // here under the default setup.
        ApplyContestSetup(rows, ContestSetup{});
        // Rows that don't count must still be there. Stopping at a wrong size also keeps the loop
        // below from indexing past the end.
        ASSERT_EQ(rows.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(StatusCode(rows[i].ShownStatus()), c.expected[i].status) << c.name << " " << i;
            EXPECT_EQ(RowFlags(rows[i]), c.expected[i].flags) << c.name << " " << i;
            EXPECT_EQ(rows[i].value, c.expected[i].value) << c.name << " " << i;
        }
        std::map<uint32_t, double> best;
        for (const OverallPlace& place : RankOverall(rows))
            best[place.competitor] = place.best;
        EXPECT_EQ(best, c.best) << c.name;
        // Round 0 stands for a file without a round; it must not appear as a round of its own.
        for (const int round : RankedRounds(rows))
            EXPECT_NE(round, 0) << c.name;
    }
}

// The same rules on real files: flights are added to the fixture's folder, the judge's word goes
// to sidecars and manual results, and the rows are read anew from the folder each time.
class FlightMarks : public ContestFolderTest {
  protected:
    // Uses the round as the minute of the read time, so round 1 gives
    // R1_Z007_S2345_20260601-100100.alt for competitor 7, a name that tests below spell out. The
    // check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    std::string Add(const std::string& profile, int round, uint32_t competitor, double apex = 0.0) {
        const AddedFlight added = AddFlight(Folder(), round, ProfileImage(profile, apex), competitor, 2345,
                                            {2026, 6, 1, 10, round, 0});
        EXPECT_EQ(added.outcome, AddOutcome::Added);
        return added.path;
    }
    std::vector<Row> Rows() { return commands::ReadContestFolder(Folder()).rows; }
    // Returns a reference into the given rows, so it lasts no longer than they do; with a
    // temporary it may be used within the same statement only. A missing path fails the test and
    // gives an empty row, so the remaining checks can still run.
    static const Row& RowOf(const std::vector<Row>& rows, const std::string& path) {
        for (const Row& row : rows)
            if (row.path == path) return row;
        static const Row none;
        ADD_FAILURE() << "no row of " << path;
        return none;
    }
};

TEST_F(FlightMarks, StatusCorrectionAndAcceptanceAreKeptInTheSidecar) {
    // Three profiles, so that the three files differ in their bytes; flights with equal bytes
    // would count once.
    const std::string first = Add("default", 1, 7), second = Add("bmp280", 2, 7), third = Add("bmp388", 1, 8);

    ASSERT_EQ(SetFlightStatus(first, RowStatus::NoData, "bateria rozładowana"), MarkOutcome::Done);
    ASSERT_EQ(commands::CorrectContestFlight(second, 9, 3, "pożyczony wysokościomierz"), MarkOutcome::Done);
    std::vector<Row> rows = Rows();
    EXPECT_EQ(RowOf(rows, first).status, RowStatus::NoData);
    EXPECT_EQ(RowOf(rows, first).statusReason, "bateria rozładowana");
    EXPECT_FALSE(RowOf(rows, first).value);
    // Refers into rows, so it must not be used after rows is read again further down.
    const Row& moved = RowOf(rows, second);
    EXPECT_EQ(moved.competitor, 9u);
    EXPECT_EQ(moved.round, 3);
    EXPECT_EQ(moved.originalCompetitor, 7u);
    EXPECT_EQ(moved.originalRound, 2);
    EXPECT_EQ(RowFlags(moved), std::vector<std::string>{"corrected"});
    EXPECT_TRUE(moved.value);

    // The sidecar keeps the file's own values; a second correction keeps them too, and one back to them
    // removes the correction.
    ASSERT_EQ(commands::CorrectContestFlight(second, 10, 4, "jeszcze raz"), MarkOutcome::Done);
    auto sidecar = files::ReadSidecarFile(second);
    ASSERT_TRUE(sidecar && sidecar->correction);
    EXPECT_EQ(sidecar->correction->originalCompetitor, 7u);
    EXPECT_EQ(sidecar->correction->originalRound, 2);
    EXPECT_EQ(sidecar->round, 2);
    // The values match the file's own, competitor 7 and round 2, so nothing is left to correct and
    // the entry goes away.
    ASSERT_EQ(commands::CorrectContestFlight(second, 7, 2, "pomyłka"), MarkOutcome::Done);
    EXPECT_FALSE(files::ReadSidecarFile(second)->correction);

    // Valid clears the mark and its reason; the sidecar's other keys stay.
    ASSERT_EQ(SetFlightStatus(first, RowStatus::Valid, ""), MarkOutcome::Done);
    sidecar = files::ReadSidecarFile(first);
    EXPECT_EQ(sidecar->mark, files::FlightMark::None);
    EXPECT_EQ(sidecar->round, 1);

    // Bytes changed after the read: flagged altered, not counted, no status change until accepted.
    std::vector<uint8_t> bytes = test::ReadBytes(third);
    // One flipped bit in the middle: the length stays the same, so the change has to be found from
    // the content.
    bytes[bytes.size() / 2] ^= 0x01;
    // Only the flight is written; its sidecar still describes the earlier bytes, and that
    // difference is what marks the file as altered.
    Write(std::filesystem::path(third).filename().string(), bytes);
    rows = Rows();
    EXPECT_TRUE(RowOf(rows, third).altered);
    EXPECT_FALSE(RowOf(rows, third).value);
    EXPECT_EQ(SetFlightStatus(third, RowStatus::Void, "x"), MarkOutcome::Altered);
    // The first flight's bytes were never changed, so there is nothing to accept.
    EXPECT_EQ(AcceptFlightChange(first, "nic"), MarkOutcome::NotAltered);
    ASSERT_EQ(AcceptFlightChange(third, "sędzia sprawdził"), MarkOutcome::Done);
    rows = Rows();
    EXPECT_FALSE(RowOf(rows, third).altered);
    EXPECT_EQ(RowOf(rows, third).round, 1);
    sidecar = files::ReadSidecarFile(third);
    ASSERT_TRUE(sidecar && sidecar->accepted);
    EXPECT_EQ(sidecar->accepted->reason, "sędzia sprawdził");
    // A SHA-256 written in hexadecimal: 256 bits at 4 bits a digit make 64 digits.
    EXPECT_EQ(sidecar->accepted->previousSha256.size(), 64u);
    // The acceptance binds to these bytes: changed again, the file is altered again.
    bytes[bytes.size() / 3] ^= 0x01;
    Write(std::filesystem::path(third).filename().string(), bytes);
    EXPECT_TRUE(RowOf(Rows(), third).altered);
    // Outside a contest a stranger's sidecar is only not used.
    EXPECT_FALSE(commands::ReadContestFiles({third}).front().altered);

    // Refusals that write nothing.
    Write("notes.alt.json", {'{', '}'});
    Write("notes.alt", test::ReadBytes(first));
    EXPECT_EQ(SetFlightStatus(Folder() + "/notes.alt", RowStatus::Void, "x"), MarkOutcome::NotOurs);
    EXPECT_EQ(test::ReadAll(dir_ / "notes.alt.json"), "{}");
    EXPECT_EQ(SetFlightStatus(Folder() + "/missing.alt", RowStatus::Void, "x"), MarkOutcome::NotAFlightFile);
    EXPECT_EQ(SetFlightStatus(Folder() + "/contest.json", RowStatus::Void, "x"), MarkOutcome::NotAFlightFile);
    // Round 0 may be read from a file without a round, but a correction cannot assign it.
    EXPECT_EQ(CorrectFlight(first, 7, 0, "x", 7, 1), MarkOutcome::BadValue);
}

// A re-flight read in the same second as the first flight is saved under the taken name's "-2": it is
// listed after the first and is the one that counts.
TEST_F(FlightMarks, AReFlightOfTheSameSecondCounts) {
    // One time for both reads. The bytes differ, so the second is a new flight and not the first
    // one read again, and its name has to give way.
    const ReadTime at{2026, 6, 1, 10, 0, 0};
    const AddedFlight first = AddFlight(Folder(), 1, ProfileImage("default", 300.0), 7, 2345, at);
    const AddedFlight second = AddFlight(Folder(), 1, ProfileImage("bmp280", 250.0), 7, 2345, at);
    ASSERT_EQ(second.outcome, AddOutcome::Added);
    EXPECT_EQ(second.file, "R1_Z007_S2345_20260601-100000-2.alt");
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].path, first.path);
    // The later read counts although it is lower, 250 against 300: the order of the reads decides,
    // not the height.
    EXPECT_TRUE(rows[0].replaced);
    EXPECT_EQ(rows[1].path, second.path);
    EXPECT_FALSE(rows[1].replaced);
    EXPECT_TRUE(rows[1].value);
}

TEST_F(FlightMarks, ManualResultsAreRowsThatCount) {
    const std::string flight = Add("default", 1, 7);
    // 150.26 is counted as 150.3 below. The entry time, 12:00, is later than the flight's read at
    // 10:01, so the manual result replaces the flight of the same competitor and round.
    ManualResult result{7, 1, 150.26, "wysokościomierz nie działał", {2026, 6, 1, 12, 0, 0}};
    ASSERT_EQ(AddManualResult(Folder(), result), ManualOutcome::Added);
    result = {8, 2, 99.0, "decyzja jury", {2026, 6, 1, 12, 5, 0}};
    ASSERT_EQ(AddManualResult(Folder(), result), ManualOutcome::Added);
    EXPECT_EQ(AddManualResult(Folder(), {8, 0, 1.0, "x", {2026, 6, 1, 12, 5, 0}}), ManualOutcome::BadValue);

    const std::vector<Row> rows = Rows();
    // One flight and two manual results; the refused entry for round 0 has left no row.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(RowOf(rows, flight).replaced); // the manual result came later
    EXPECT_EQ(rows[1].status, RowStatus::Manual);
    EXPECT_EQ(rows[1].statusReason, "wysokościomierz nie działał");
    EXPECT_EQ(rows[1].value, 150.3);
    EXPECT_EQ(rows[2].competitor, 8u);
    EXPECT_EQ(rows[2].readAt, "2026-06-01T12:05:00");

    // A file of that name not written by this program is never replaced.
    std::ofstream(dir_ / kManualResultsFileName) << "moje notatki";
    EXPECT_EQ(AddManualResult(Folder(), result), ManualOutcome::NotOurs);
    EXPECT_EQ(test::ReadAll(dir_ / kManualResultsFileName), "moje notatki");
    // The flight alone is left: with the file overwritten by foreign text, its manual results can
    // no longer be read.
    EXPECT_EQ(Rows().size(), 1u);
}

// A sidecar of ours that cannot be read no longer tells whether the judge voided the flight: listed,
// flagged, not counted, until the judge's next word writes a new one beside the damaged one kept.
TEST_F(FlightMarks, ADamagedSidecarLeavesItsFlightUncountedUntilTheJudgeDecides) {
    const std::string flight = Add("default", 1, 7);
    // Voided first, because this is the mark that must not get lost: if a damaged sidecar were
    // treated as a missing one, the flight would count again.
    ASSERT_EQ(SetFlightStatus(flight, RowStatus::Void, "falstart"), MarkOutcome::Done);
    const std::string sidecar = files::SidecarPath(flight);
    const std::string good = test::ReadAll(sidecar);
    // 100 arrays, opened and closed again, so the depth is the one thing wrong with them.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // Each damage spoils a good sidecar in one way. The 17 replaced characters are exactly
    // "filtered": false with its quotes, so the sidecar has to hold that text with this spacing,
    // or the replace throws. The spaces after the last text leave the JSON itself valid, so there
    // the size alone is refused.
    const std::vector<std::pair<const char*, std::string>> damages{
        {"cut short", good.substr(0, good.size() / 2)},
        {"NaN", std::string(good).replace(good.find("\"filtered\": false"), 17, "\"filtered\": NaN")},
        {"too deep", good.substr(0, good.rfind('}')) + ", \"deep\": " + deep + "}"},
        {"too large", good + std::string(files::kMaxSidecarBytes + 1, ' ')},
    };
    for (const auto& [what, damaged] : damages) {
        // Binary and truncating, so that the file holds exactly these bytes for the comparison
        // with the kept copy.
        std::ofstream(sidecar, std::ios::binary | std::ios::trunc) << damaged;
        std::vector<Row> rows = Rows();
        // Last used before rows is read again below; the flags are a copy of their own.
        const Row& row = RowOf(rows, flight);
        EXPECT_TRUE(row.sidecarUnreadable) << what;
        EXPECT_FALSE(row.Counts()) << what;
        EXPECT_FALSE(row.value) << what;
        const auto flags = RowFlags(row);
        EXPECT_NE(std::find(flags.begin(), flags.end(), "sidecar_unreadable"), flags.end()) << what;
        // The judge's word writes a new sidecar; the damaged one stays beside it, byte for byte.
        ASSERT_EQ(SetFlightStatus(flight, RowStatus::Void, "falstart"), MarkOutcome::Done) << what;
        EXPECT_EQ(test::ReadAll(sidecar + ".damaged"), damaged) << what;
        rows = Rows();
        EXPECT_FALSE(RowOf(rows, flight).sidecarUnreadable) << what;
        EXPECT_TRUE(RowOf(rows, flight).voided) << what;
        // Frees the name, so that the check of the next case looks at its own damaged copy.
        std::filesystem::remove(sidecar + ".damaged");
    }
}

// One flight's bytes under several names (a copy, a hard link) count once: the later names say which
// file they repeat.
TEST_F(FlightMarks, TheSameBytesUnderSeveralNamesCountOnce) {
    const std::string first = Add("default", 1, 7);
    const std::vector<uint8_t> bytes = test::ReadBytes(first);
    // The names claim rounds 2 and 3, so without the duplicate rule one flight would give the
    // competitor a result in three rounds.
    Write("R2_Z007_S2345_20260601-100200.alt", bytes);
    std::error_code linked;
    // The form with an error code does not throw where the file system has no hard links; the test
    // then goes on with a plain copy.
    std::filesystem::create_hard_link(first, dir_ / "R3_Z007_S2345_20260601-100300.alt", linked);
    if (linked) Write("R3_Z007_S2345_20260601-100300.alt", bytes); // no hard links here: a second copy
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].Counts());
    EXPECT_TRUE(rows[0].duplicateOf.empty());
    for (std::size_t i = 1; i < 3; ++i) {
        // Both later names point to the first file, R1, and not to one another. It is given as a
        // file name, without the folder.
        EXPECT_EQ(rows[i].duplicateOf, "R1_Z007_S2345_20260601-100100.alt") << rows[i].file;
        EXPECT_FALSE(rows[i].Counts()) << rows[i].file;
        const auto flags = RowFlags(rows[i]);
        EXPECT_NE(std::find(flags.begin(), flags.end(), "duplicate"), flags.end()) << rows[i].file;
    }
}

TEST(ManualResults, HostileEntriesAreLeftOutAndNamed) {
    // Far longer than a reason may be; it is spliced into the JSON below as the reason of the
    // sixth entry.
    const std::string huge(5000, 'x');
    const ManualResults read = ParseManualResultsText(
        R"({"format":"altimetr-manual-results","version":1,"results":[
             {"competitor":7,"round":1,"value_m":100.5,"reason":"ok","entered_at":"20260601-120000"},
             {"competitor":"7","round":1,"value_m":1,"entered_at":"20260601-120000"},
             {"competitor":7,"round":0,"value_m":1,"entered_at":"20260601-120000"},
             {"competitor":7,"round":1,"value_m":1e300,"entered_at":"20260601-120000"},
             {"competitor":7,"round":1,"value_m":1,"entered_at":"yesterday"},
             {"competitor":7,"round":2,"value_m":2,"reason":")" +
        huge + R"(","entered_at":"20260601-120000"},
             [1,2,3], null]})");
    // Bad entries do not make the file unreadable: the first entry is kept and the other seven are
    // reported.
    ASSERT_FALSE(read.unreadable);
    ASSERT_EQ(read.results.size(), 1u);
    EXPECT_EQ(read.results.at(0).valueM, 100.5);
    EXPECT_FALSE(read.Whole());
    // Entries are counted from 1, so the good one is entry 1 and is not in the list. Each bad one
    // is named once, by a field: entry 2 is reported for its competitor given as text, although it
    // has no reason either. Entries 7 and 8 are not objects, so they have no field to name.
    EXPECT_EQ(read.badEntries, (std::vector<ManualEntryProblem>{{2, "competitor"},
                                                                {3, "round"},
                                                                {4, "value_m"},
                                                                {5, "entered_at"},
                                                                {6, "reason"},
                                                                {7, ""},
                                                                {8, ""}}));
    // Here the whole text is refused: a foreign format name, and then results that are an object
    // instead of a list.
    EXPECT_FALSE(ParseManualResults(R"({"format":"other","results":[]})"));
    EXPECT_FALSE(ParseManualResults(R"({"format":"altimetr-manual-results","results":{}})"));
    // Written and read back unchanged.
    EXPECT_EQ(ParseManualResults(ManualResultsText(read.results)), read.results);
}

// A manual-results.json that cannot be read whole is never written over: the change is refused, the
// bytes stay, and the standings say which results are missing from them.
TEST_F(FlightMarks, ManualResultsThatCannotBeReadAreNeverWrittenOver) {
    // The start of a file with one good entry, for competitor 5, and an open list. What a case
    // appends is therefore entry 2, the number the problem texts give.
    const std::string head =
        R"({"format":"altimetr-manual-results","version":1,"results":[)"
        R"({"competitor":5,"round":1,"value_m":100.5,"reason":"ok","entered_at":"20260601-120000"},)";
    // The refusal tells two kinds of damage apart: Damaged is a file of ours with entries that
    // cannot be read, NotOurs is a text that cannot be read at all.
    struct Case {
        const char* what;
        std::string text;
        ManualOutcome refusal;
        const char* said; // in the English problem text
    };
    // The valid end of an entry, shared by the cases, so that the field written before it is the
    // one that is wrong.
    const std::string entry = R"("reason":"x","entered_at":"20260601-120000"})";
    const std::vector<Case> cases{
        {"a bad time",
         head + R"({"competitor":7,"round":1,"value_m":1,"reason":"x","entered_at":"20261301-120000"}]})",
         ManualOutcome::Damaged, "entry 2 (entered_at)"},
        {"round 0", head + R"({"competitor":7,"round":0,"value_m":1,)" + entry + "]}", ManualOutcome::Damaged,
         "entry 2 (round)"},
        {"round 10^6", head + R"({"competitor":7,"round":1000000,"value_m":1,)" + entry + "]}",
         ManualOutcome::Damaged, "entry 2 (round)"},
        {"competitor 10^7", head + R"({"competitor":10000000,"round":1,"value_m":1,)" + entry + "]}",
         ManualOutcome::Damaged, "entry 2 (competitor)"},
        {"value 1e308", head + R"({"competitor":7,"round":1,"value_m":1e308,)" + entry + "]}",
         ManualOutcome::Damaged, "entry 2 (value_m)"},
        {"value -1e308", head + R"({"competitor":7,"round":1,"value_m":-1e308,)" + entry + "]}",
         ManualOutcome::Damaged, "entry 2 (value_m)"},
        {"a number as text", head + R"({"competitor":7,"round":1,"value_m":"12.5",)" + entry + "]}",
         ManualOutcome::Damaged, "entry 2 (value_m)"},
        {"cut short", head.substr(0, head.size() - 20), ManualOutcome::NotOurs,
         "manual-results.json: not JSON"},
        {"too deep", head + std::string(100, '[') + std::string(100, ']') + "]}", ManualOutcome::NotOurs,
         "nested deeper than 64 levels"},
    };
    // A sound result for another competitor and round, so that a refusal can come from the file
    // alone.
    const ManualResult added{9, 2, 50.0, "jury", {2026, 6, 1, 13, 0, 0}};
    for (const Case& c : cases) {
        std::ofstream(dir_ / kManualResultsFileName, std::ios::binary | std::ios::trunc) << c.text;
        // Filled by the refused call with what it found in the file; the problem text is made from
        // it and must match what the standings say.
        ManualResults seen;
        EXPECT_EQ(AddManualResult(Folder(), added, nullptr, &seen), c.refusal) << c.what;
        EXPECT_EQ(test::ReadAll(dir_ / kManualResultsFileName), c.text) << c.what;
        const std::string said = ManualResultsProblemText(seen, Language::English);
        EXPECT_NE(said.find(c.said), std::string::npos) << c.what << ": " << said;
        // The standings: the problem among the setup's, and on the page above the results.
        const ContestSetup setup = ReadContestSetup(Folder());
        EXPECT_EQ(commands::ManualProblemText(setup, Language::English), said) << c.what;
        const std::vector<std::string> problems = commands::SetupProblemTexts(setup, Language::English);
        EXPECT_NE(std::find(problems.begin(), problems.end(), said), problems.end()) << c.what;
        std::vector<Row> rows = Rows();
        EXPECT_NE(StandingsSectionsHtml(rows, setup, Language::English, SectionStyle::Web).find(c.said),
                  std::string::npos)
            << c.what;
        // The entry that reads still counts.
        const bool whole = c.refusal == ManualOutcome::Damaged;
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                                [](const Row& r) { return r.status == RowStatus::Manual; }),
                  whole ? 1 : 0)
            << c.what;
    }
}

// Withdrawn results are kept beside the others and read back; one without its reason or time is named as
// an entry that cannot be read, so the file is not written over.
TEST(ManualResults, WithdrawnResultsAreKeptAndReadBack) {
    const std::vector<ManualResult> results{{7, 1, 100.5, "ok", {2026, 6, 1, 12, 0, 0}}};
    // A withdrawn result keeps the result as it was entered, with the reason and the time of its
    // withdrawal.
    const std::vector<WithdrawnResult> withdrawn{{results.at(0), "pomyłka", {2026, 6, 1, 13, 0, 0}}};
    const std::string text = ManualResultsText(results, withdrawn);
    const ManualResults read = ParseManualResultsText(text);
    EXPECT_EQ(read.results, results);
    EXPECT_EQ(read.withdrawn, withdrawn);
    EXPECT_TRUE(read.Whole());
    // The result fields of both entries are good; the withdrawal fields are not. The first lacks
    // the reason and the time and is named once, for the reason; the second has a time that is no
    // time. The true below marks an entry of the withdrawn list, which is numbered from 1 on its
    // own.
    const ManualResults broken = ParseManualResultsText(
        R"({"format":"altimetr-manual-results","version":1,"results":[],"withdrawn":[
             {"competitor":7,"round":1,"value_m":1,"entered_at":"20260601-120000"},
             {"competitor":7,"round":1,"value_m":1,"entered_at":"20260601-120000","withdrawn_reason":"x",
              "withdrawn_at":"never"}]})");
    EXPECT_TRUE(broken.withdrawn.empty());
    EXPECT_FALSE(broken.Whole());
    EXPECT_EQ(broken.badEntries,
              (std::vector<ManualEntryProblem>{{1, "withdrawn_reason", true}, {2, "withdrawn_at", true}}));
}

TEST_F(FlightMarks, ManualResultsAreReplacedAndWithdrawnUnderTheLock) {
    const ReadTime at{2026, 6, 1, 12, 0, 0};
    ASSERT_EQ(AddManualResult(Folder(), {7, 1, 150.0, "awaria", at}), ManualOutcome::Added);
    // Receives the result that a replacement or a removal displaces, so the caller can tell what
    // was there before.
    ManualResult earlier;
    ASSERT_EQ(AddManualResult(Folder(), {7, 1, 160.0, "pomyłka", {2026, 6, 1, 12, 5, 0}}, &earlier),
              ManualOutcome::Replaced);
    EXPECT_EQ(earlier.valueM, 150.0);
    // A result is identified by competitor and round, so the same competitor in round 2 is added
    // beside the first.
    EXPECT_EQ(AddManualResult(Folder(), {7, 2, 170.0, "inna runda", at}), ManualOutcome::Added);
    ManualResults read = ReadManualResults(Folder());
    ASSERT_EQ(read.results.size(), 2u);
    EXPECT_EQ(read.results[0].valueM, 160.0);
    ASSERT_EQ(read.withdrawn.size(), 1u);
    // The reason given with the new result, 160.0, also serves as the reason for withdrawing the
    // old one, 150.0.
    EXPECT_EQ(read.withdrawn[0].reason, "pomyłka");
    EXPECT_EQ(read.withdrawn[0].result.valueM, 150.0);

    // Competitor 7 has results in rounds 1 and 2 but not in 3; the counts below show that this
    // call withdrew nothing.
    EXPECT_EQ(RemoveManualResult(Folder(), 7, 3, "jury", at), ManualOutcome::NotFound);
    ASSERT_EQ(RemoveManualResult(Folder(), 7, 1, "jury", {2026, 6, 1, 13, 0, 0}, &earlier),
              ManualOutcome::Removed);
    EXPECT_EQ(earlier.valueM, 160.0);
    read = ReadManualResults(Folder());
    ASSERT_EQ(read.results.size(), 1u);
    EXPECT_EQ(read.results[0].round, 2);
    // One from the replacement and one from the removal. Withdrawn results stay in the file but
    // give no rows, so round 2 is the one row left.
    EXPECT_EQ(read.withdrawn.size(), 2u);
    EXPECT_EQ(Rows().size(), 1u);
}

} // namespace
} // namespace alt::contest
