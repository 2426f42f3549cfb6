// The contest's journal: every change adds one linked entry, verify tells what the journal does not
// explain, and sign-off makes results official until the next change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "commands/flight_evidence.h"
#include "contest/add_flight.h"
#include "contest/contest_file.h"
#include "contest/contest_folder.h"
#include "contest/flight_marks.h"
#include "contest/journal.h"
#include "contest/journal_check.h"
#include "contest/journal_history.h"
#include "contest/manual_results.h"
#include "contest/roster_file.h"
#include "contest/sign_off.h"
#include "contest_fixture.h"
#include "files/flight_sidecar.h"

namespace alt::contest {
namespace {

namespace fs = std::filesystem;
using test::ContestFolderTest;
using test::ProfileImage;
using test::ReadAll;

// Changes a contest folder on disc through the contest's own calls, then reads the journal back
// with ReadJournal or has CheckContestJournal compare it with the files. Most tests start from
// FourChanges, so its four entries fix the counts and line numbers expected later. Tests that do
// damage write to the files directly, past the journal, which is what the check has to notice. The
// loops over cases empty dir_ before each one, because a journal left from the case before would
// shift the lines. kAt is the fixed reading time, and it shows up in the flight's file name as
// 20260503-142205.
const ReadTime kAt{2026, 5, 3, 14, 22, 5};

// A last line without a newline still comes out as a line, and a newline at the end adds no empty
// one, so an unchanged journal read here and put back by WriteLines keeps its bytes.
std::vector<std::string> Lines(const fs::path& path) {
    std::vector<std::string> lines;
    std::istringstream in(ReadAll(path));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Replaces the whole file, in binary so that the digests see the bytes as given. The stream is a
// temporary that closes at the end of the statement, so the next line can already read the text.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Ends the last line with a newline too: the edited journal is then wrong in its entries alone,
// not also cut in the middle of a line.
void WriteLines(const fs::path& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    WriteText(path, text);
}

// The subjects in the order of the findings: a file name, or for the journal its name, a colon and
// the line, counted from 1.
std::vector<std::string> Subjects(const JournalCheck& check) {
    std::vector<std::string> subjects;
    for (const JournalFinding& finding : check.findings)
        subjects.push_back(finding.subject);
    return subjects;
}

// The fixture of these tests: the journal's path, the check, and the standard run of changes, all
// on the base fixture's folder.
class JournalTest : public ContestFolderTest {
  protected:
    fs::path Journal() const { return dir_ / kJournalFileName; }
    // In English because the tests look for English words in the findings.
    JournalCheck Check() const { return CheckContestJournal(Folder(), Language::English); }
    // A flight added, voided and corrected, and a manual result: four linked entries.
    std::string FourChanges() {
        // Uses EXPECT rather than ASSERT because a fatal assertion needs a function returning
        // void, and this one returns the flight's path for later edits.
        const AddedFlight added = AddFlight(Folder(), 1, ProfileImage("default"), 7, 2345, kAt);
        EXPECT_EQ(added.outcome, AddOutcome::Added);
        EXPECT_EQ(SetFlightStatus(added.path, RowStatus::Void, "cut the line"), MarkOutcome::Done);
        // Moves the flight, still void, to competitor 8 in round 2. The file keeps the name it got
        // from competitor 7 in round 1, so later tests go on finding it under that name.
        EXPECT_EQ(CorrectFlight(added.path, 8, 2, "wrong number", 7, 1), MarkOutcome::Done);
        EXPECT_EQ(AddManualResult(Folder(), {9, 1, 120.0, "altimeter failed", kAt}), ManualOutcome::Added);
        return added.path;
    }
};

TEST_F(JournalTest, EveryChangeAddsOneLinkedEntryNamingTheDeskAndTheOperator) {
    // The actor is set once for the process and not passed with each change. The operator is left
    // empty here so that the entries have to show kUnnamed in its place.
    SetJournalActor({"Desk 2", ""});
    FourChanges();
    // Put back before anything is asserted: a failed ASSERT leaves the test early, and the desk's
    // name would then carry over into later tests of the same process.
    SetJournalActor({});
    const JournalReading reading = ReadJournal(Folder());
    ASSERT_EQ(reading.lines.size(), 4u);
    EXPECT_TRUE(reading.problems.empty());
    const std::vector<std::string> kinds{"flight_added", "status", "correction", "manual_result"};
    // Empty for the first entry, which has nothing before it to link to.
    std::string previous;
    for (std::size_t i = 0; i < 4; ++i) {
        const Json& entry = *reading.lines[i].entry;
        // Sequence numbers start at 1, the index at 0.
        EXPECT_EQ(entry["seq"], i + 1);
        EXPECT_EQ(entry["kind"], kinds[i]);
        EXPECT_EQ(entry["desk"], "Desk 2");
        EXPECT_EQ(entry["operator"], kUnnamed);
        EXPECT_EQ(entry["previous"], previous);
        EXPECT_TRUE(entry["utc"].get<std::string>().ends_with("Z"));
        // The link is the digest of the line's text as stored, not of the parsed entry, so a
        // change of one character or of spacing breaks it even where the JSON means the same.
        previous = TextSha256(reading.lines[i].text);
    }
    EXPECT_EQ(reading.lines[0].entry->at("competitor"), 7);
    EXPECT_EQ(reading.lines[0].entry->at("serial"), 2345);
    EXPECT_EQ(reading.lines[1].entry->at("reason"), "cut the line");
    // A status entry holds both sides, the state before the change and the one after, which lets
    // the history say what a flight was.
    EXPECT_EQ(reading.lines[1].entry->at("before").at("status"), "valid");
    EXPECT_EQ(reading.lines[1].entry->at("state").at("status"), "void");
    EXPECT_EQ(reading.lines[3].entry->at("value_m"), 120.0);
    // After the loop previous holds the digest of the fourth line, and that is the head: the value
    // a fifth entry would link to.
    EXPECT_EQ(reading.head, previous);
    EXPECT_TRUE(Check().findings.empty());
}

TEST_F(JournalTest, TheRosterTheRulesAndTheRoundEachAddAnEntry) {
    // Two rows after the heading, hence the 2 competitors expected in the roster entry.
    WriteText(dir_ / "in.csv", "competitor,name\n7,Anna\n8,Jan\n");
    ASSERT_TRUE(ImportRoster(Folder(), (dir_ / "in.csv").string()).written);
    // The change is a function applied to the parsed contest file; the entry then records the new
    // value under "after".
    ASSERT_EQ(UpdateContestFile(Folder(), [](Json& file) { file["classes"] = Json::array({"F1"}); }),
              ContestFileOutcome::Done);
    ASSERT_EQ(SaveRound(Folder(), 3), ContestFileOutcome::Done);
    const JournalReading reading = ReadJournal(Folder());
    ASSERT_EQ(reading.lines.size(), 3u);
    EXPECT_EQ(reading.lines[0].entry->at("kind"), "roster");
    EXPECT_EQ(reading.lines[0].entry->at("competitors"), 2);
    // The digest is that of the roster stored in the folder, not of the imported file, so the
    // check can compare it with what lies there later.
    EXPECT_EQ(reading.lines[0].entry->at("roster_sha256"), FileSha256((dir_ / kRosterFileName).string()));
    EXPECT_EQ(reading.lines[1].entry->at("kind"), "rules");
    EXPECT_EQ(reading.lines[1].entry->at("after").at("classes"), Json::array({"F1"}));
    EXPECT_EQ(reading.lines[2].entry->at("kind"), "round");
    EXPECT_EQ(reading.lines[2].entry->at("round"), 3);
    // The import source was put in the contest folder for convenience and is no part of the
    // contest, so it goes before the check.
    fs::remove(dir_ / "in.csv");
    EXPECT_TRUE(Check().findings.empty());
}

// An entry edited, removed or moved is found at its line; the journal is never rewritten, and the next
// change records the break once and goes on after it.
TEST_F(JournalTest, AnEditedRemovedOrReorderedEntryBreaksTheChain) {
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> edit;
        // The line, counted from 1, where the break has to be reported, which need not be the line
        // that was touched.
        std::size_t line;
    };
    const std::vector<Case> cases{
        {"edited", [](auto& lines) { lines[1].replace(lines[1].find("cut the line"), 12, "cut the LINE"); },
         3},
        {"removed", [](auto& lines) { lines.erase(lines.begin() + 1); }, 2},
        {"reordered", [](auto& lines) { std::swap(lines[1], lines[2]); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        FourChanges();
        std::vector<std::string> lines = Lines(Journal());
        c.edit(lines);
        WriteLines(Journal(), lines);
        // The damaged bytes, kept to show below that appending leaves them as they are.
        const std::string edited = ReadAll(Journal());
        const JournalCheck check = Check();
        const std::string subject = std::string(kJournalFileName) + ":" + std::to_string(c.line);
        EXPECT_NE(std::find(Subjects(check).begin(), Subjects(check).end(), subject), Subjects(check).end())
            << check.findings.front().subject;

        // The first addition meets the damage and writes a break entry before its own; the second
        // finds an end it can link to and must not write another.
        ASSERT_EQ(AddManualResult(Folder(), {10, 1, 90.0, "jury", kAt}), ManualOutcome::Added);
        ASSERT_EQ(AddManualResult(Folder(), {11, 1, 95.0, "jury", kAt}), ManualOutcome::Added);
        const std::string after = ReadAll(Journal());
        // The old text has to be an exact prefix of the new one: entries are added at the end and
        // nothing before them is touched.
        EXPECT_EQ(after.substr(0, edited.size()), edited);
        const JournalReading reading = ReadJournal(Folder());
        std::size_t breaks = 0;
        // A line that is not JSON has no entry, so that is tested before the kind is read.
        for (const JournalLine& line : reading.lines)
            breaks += line.entry && line.entry->at("kind") == "break";
        EXPECT_EQ(breaks, 1u);
        // Still reported, never mended, and nothing after the break is at fault.
        for (const JournalProblem& problem : reading.problems)
            EXPECT_LE(problem.line, lines.size());
        // The break entry lets the chain go on but does not excuse the damage, which is still
        // listed.
        EXPECT_FALSE(reading.problems.empty());
    }
}

TEST_F(JournalTest, AJournalCutInTheMiddleOfALineIsReportedAndTheNextEntryGoesOnItsOwnLine) {
    FourChanges();
    const std::string whole = ReadAll(Journal());
    const std::string cut = whole.substr(0, whole.size() - 40);
    WriteText(Journal(), cut);
    const JournalCheck check = Check();
    ASSERT_FALSE(check.findings.empty());
    // Fixes the first finding alone: with the fourth entry unreadable, the manual result it
    // explained may be reported too.
    EXPECT_EQ(check.findings.front().subject, std::string(kJournalFileName) + ":4");

    ASSERT_EQ(AddManualResult(Folder(), {10, 1, 90.0, "jury", kAt}), ManualOutcome::Added);
    const std::string after = ReadAll(Journal());
    EXPECT_EQ(after.substr(0, cut.size()), cut);
    const JournalReading reading = ReadJournal(Folder());
    // Four old lines with the cut one among them, then the break and the new result. Without a
    // newline put in first, the break would be joined to the fragment and lost with it.
    ASSERT_EQ(reading.lines.size(), 6u);
    EXPECT_EQ(reading.lines[4].entry->at("kind"), "break");
    EXPECT_EQ(reading.lines[5].entry->at("kind"), "manual_result");
    EXPECT_EQ(reading.problems, (std::vector<JournalProblem>{{4, JournalFault::NotJson}}));
    // The break records the folder as it was, so only the cut line is left to report.
    EXPECT_EQ(Check().findings.size(), 1u);
}

TEST_F(JournalTest, AFolderMadeBeforeTheJournalRecordsWhatItHeldAtItsFirstChange) {
    const std::vector<uint8_t> image = ProfileImage("default");
    // The flight, its sidecar and the roster are written directly, so the folder has contents but
    // no journal.
    const std::string flight = Write("R1_Z007_S2345_20260503-142205.alt", image);
    files::FlightSidecar sidecar;
    sidecar.round = 1;
    ASSERT_TRUE(files::WriteSidecarFor(flight, image, sidecar));
    WriteText(dir_ / kRosterFileName, "competitor\n7\n");
    // A missing journal is one finding for the folder, not one for each file in it, and the check
    // does not create the journal.
    EXPECT_EQ(Check().findings.size(), 1u); // no journal yet
    EXPECT_FALSE(fs::exists(Journal()));

    ASSERT_EQ(SetFlightStatus(flight, RowStatus::Old, "last year's"), MarkOutcome::Done);
    const JournalReading reading = ReadJournal(Folder());
    // The baseline comes first and the change that caused it second.
    ASSERT_EQ(reading.lines.size(), 2u);
    const Json& baseline = *reading.lines[0].entry;
    EXPECT_EQ(baseline["kind"], "baseline");
    ASSERT_EQ(baseline["flights"].size(), 1u);
    EXPECT_EQ(baseline["flights"][0]["file"], "R1_Z007_S2345_20260503-142205.alt");
    EXPECT_EQ(baseline["flights"][0]["sha256"], FileSha256(flight));
    // Still valid, though the change made it Old: the baseline is taken before the change, so the
    // status entry has a true state to start from.
    EXPECT_EQ(baseline["flights"][0]["state"]["status"], "valid");
    EXPECT_EQ(baseline["roster_sha256"], FileSha256((dir_ / kRosterFileName).string()));
    EXPECT_EQ(reading.lines[1].entry->at("kind"), "status");
    EXPECT_TRUE(Check().findings.empty());
}

// Each way of changing the folder by hand is named with its file.
TEST_F(JournalTest, VerifyNamesEachHandEditWithItsFile) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& dir, const std::string& flight)> edit;
        // The file the finding must name; empty where no finding is expected.
        std::string subject;
        // A part of the finding's text, enough to tell which fault was meant.
        const char* words;
    };
    const std::string name = "R1_Z007_S2345_20260503-142205.alt";
    // Writes the sidecar back in its proper form, so that the finding is about the changed value
    // and not about a file that cannot be read. The sidecar must exist, as it does after
    // FourChanges.
    const auto editSidecar = [](const std::string& flight,
                                const std::function<void(files::FlightSidecar&)>& f) {
        files::FlightSidecar s = *files::ReadSidecarFile(flight);
        f(s);
        WriteText(files::SidecarPath(flight), files::SidecarText(s));
    };
    const std::vector<Case> cases{
        {"nothing", [](const fs::path&, const std::string&) {}, "", ""},
        {"flight bytes",
         [](const fs::path&, const std::string& f) { std::ofstream(f, std::ios::app) << "x"; }, name,
         "changed since"},
        {"flight added by hand",
         [](const fs::path& d, const std::string& f) {
             // The same bytes under a name no entry mentions: a flight is known by its file name,
             // not by its contents alone.
             fs::copy_file(f, d / "R1_Z009_S1_20260503-142205.alt");
         },
         "R1_Z009_S1_20260503-142205.alt", "added by hand"},
        {"flight removed", [](const fs::path&, const std::string& f) { fs::remove(f); }, name, "missing"},
        {"status",
         [&](const fs::path&, const std::string& f) {
             // FourChanges leaves the flight void, so clearing the mark and its reason contradicts
             // the journal's last state.
             editSidecar(f, [](auto& s) {
                 s.voided = false;
                 s.voidReason.clear();
             });
         },
         name + ".json", "status"},
        {"correction",
         [&](const fs::path&, const std::string& f) {
             // Needs the correction FourChanges made; the journal says competitor 8, the sidecar
             // now 99.
             editSidecar(f, [](auto& s) { s.correction->competitor = 99; });
         },
         name + ".json", "correction"},
        {"digest",
         [&](const fs::path&, const std::string& f) {
             // Right in form, 64 hex digits, but not the digest of the flight.
             editSidecar(f, [](auto& s) { s.imageSha256 = std::string(64, 'a'); });
         },
         name + ".json", "digest"},
        {"roster",
         [](const fs::path& d, const std::string&) { WriteText(d / kRosterFileName, "competitor\n5\n"); },
         kRosterFileName, "without a journal entry"},
        {"rules",
         [](const fs::path& d, const std::string&) { WriteText(d / kContestFileName, "{\"name\":\"X\"}"); },
         kContestFileName, "without a journal entry"},
        {"manual results",
         [](const fs::path& d, const std::string&) { fs::remove(d / kManualResultsFileName); },
         kManualResultsFileName, "without a journal entry"},
        {"results page",
         [](const fs::path& d, const std::string&) {
             // A results page carries the head it was made from; this one names a digest that
             // belongs to no entry.
             WriteText(d / "results.html",
                       WithJournalHead("<meta charset=\"utf-8\">\n", std::string(64, 'b')));
         },
         "results.html", "head"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        const std::string flight = FourChanges();
        c.edit(dir_, flight);
        const JournalCheck check = Check();
        if (c.subject.empty()) {
            EXPECT_TRUE(check.findings.empty());
            continue;
        }
        // Exactly one: a single edit must not set off findings about files that were left alone.
        ASSERT_EQ(check.findings.size(), 1u)
            << check.findings.front().subject << ": " << check.findings.front().text;
        EXPECT_EQ(check.findings[0].subject, c.subject);
        EXPECT_NE(check.findings[0].text.find(c.words), std::string::npos) << check.findings[0].text;
    }
}

// Stands in for the system's write and fails as it does, with -1 and errno set, before a byte goes
// out.
std::ptrdiff_t FullDiscWrite(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
}
// Half the bytes go out, then the disc is full.
std::ptrdiff_t HalfWrite(int fd, const void* data, std::size_t size) {
    // The bytes really reach the file, so there is something to cut back. A caller going on with
    // the rest gets half again: 100 bytes go as 50, 25, 12 and so on, until one is left and 1 / 2
    // writes 0.
    return platform::SystemWriteCalls().write(fd, data, size / 2);
}
// Reports success, so that a failure in the test can come from the write or the rename.
int NoSync(int) {
    return 0;
}
// Fails as well, so a file written aside and renamed into place could not appear either.
int NoRename(const char*, const char*) {
    return -1;
}

TEST_F(JournalTest, AFullDiscBeforeTheEntryLeavesTheChangeUndone) {
    FourChanges();
    const std::string before = ReadAll(Journal());
    // The calls are given in the order write, sync, rename.
    const platform::WriteCalls full{FullDiscWrite, NoSync, NoRename};
    EXPECT_EQ(AppendJournalEntry(Folder(), {"round", {{"round", 2}}, {}}, full), JournalOutcome::CannotWrite);
    const platform::WriteCalls half{HalfWrite, NoSync, NoRename};
    EXPECT_EQ(AppendJournalEntry(Folder(), {"round", {{"round", 2}}, {}}, half), JournalOutcome::CannotWrite);
    EXPECT_EQ(ReadAll(Journal()), before); // cut back: no half line
    // Another image and another round, so this is a new flight and the full disc is the one thing
    // against it.
    const AddedFlight added = AddFlight(Folder(), 2, ProfileImage("default", 300.0), 7, 2345, kAt, {}, full);
    EXPECT_EQ(added.outcome, AddOutcome::CannotWrite);
    // The file named as failing is the journal, not the flight: the change stops at its entry.
    EXPECT_EQ(added.file, kJournalFileName);
    EXPECT_EQ(ReadAll(Journal()), before);
    // Still the flight from FourChanges alone; a second one would lie in the folder without an
    // entry.
    EXPECT_EQ(ListFlightFiles(Folder())->size(), 1u);
    EXPECT_TRUE(Check().findings.empty());
    EXPECT_NE(JournalCannotWriteText(Language::Polish).find("pełny dysk"), std::string::npos);
}

TEST_F(JournalTest, SignOffMakesResultsOfficialAndALaterChangeIsAJuryDecision) {
    const std::string flight = FourChanges();
    EXPECT_FALSE(ReadResultsStanding(Folder()).signOff);
    // The time passed in is printed while results are provisional; the official text below is
    // asked for with an empty one.
    EXPECT_NE(ResultsStandingText(ReadResultsStanding(Folder()), "18:00", Language::Polish)
                  .find("Wyniki nieoficjalne (18:00)"),
              std::string::npos);
    // A comma and spaces hold no name, so this counts as no jury at all.
    EXPECT_EQ(SignOffResults(Folder(), " , ", 0), SignOffOutcome::NoJury);
    // 2000 minutes is beyond the accepted range; the 30 used below is inside it.
    EXPECT_EQ(SignOffResults(Folder(), "Nowak", 2000), SignOffOutcome::BadMinutes);
    // Read before signing, because the sign-off is an entry itself and moves the head. The
    // sign-off stores the head it was given on, and so says which state was signed.
    const std::string head = JournalHead(Folder());
    ASSERT_EQ(SignOffResults(Folder(), "Nowak, Kowalska", 30), SignOffOutcome::Done);
    ResultsStanding standing = ReadResultsStanding(Folder());
    ASSERT_TRUE(standing.Official());
    EXPECT_EQ(standing.signOff->jury, "Nowak, Kowalska");
    EXPECT_EQ(standing.signOff->head, head);
    ASSERT_TRUE(standing.signOff->protestUntil);
    const std::string official = ResultsStandingText(standing, "", Language::English);
    EXPECT_NE(official.find("Official results"), std::string::npos);
    EXPECT_NE(official.find("Nowak, Kowalska"), std::string::npos);
    // The text shows the first 12 digits of the head, enough to compare by eye with a printed
    // sheet.
    EXPECT_NE(official.find(head.substr(0, 12)), std::string::npos);
    EXPECT_NE(official.find("protests until " + *standing.signOff->protestUntil), std::string::npos);

    // After the sign-off a judge's change needs its reason, and is marked a jury decision.
    EXPECT_EQ(SetFlightStatus(flight, RowStatus::Valid, ""), MarkOutcome::JournalRefused);
    EXPECT_NE(JournalRefusalText(Folder(), Language::English).find("needs a reason"), std::string::npos);
    ASSERT_EQ(SetFlightStatus(flight, RowStatus::Valid, "protest upheld"), MarkOutcome::Done);
    standing = ReadResultsStanding(Folder());
    EXPECT_FALSE(standing.Official());
    // One change, not two: the refused attempt left no entry behind.
    ASSERT_EQ(standing.changesSince.size(), 1u);
    EXPECT_EQ(standing.changesSince[0]["jury_decision"], true);
    EXPECT_EQ(standing.changesSince[0]["reason"], "protest upheld");
    EXPECT_NE(ResultsStandingText(standing, "19:10", Language::English).find("Provisional results (19:10)"),
              std::string::npos);
    EXPECT_TRUE(Check().findings.empty());
}

TEST_F(JournalTest, HistoryOfACompetitorFollowsTheirFlightThroughACorrection) {
    FourChanges();
    HistoryFilter seven;
    seven.competitor = 7;
    const auto ofSeven = JournalHistory(Folder(), seven);
    // The correction is found under both competitors: for 7 it is the entry that takes the flight
    // away, for 8 the one that brings it.
    ASSERT_EQ(ofSeven.size(), 3u); // added, voided, corrected away
    HistoryFilter eight;
    eight.competitor = 8;
    const auto ofEight = JournalHistory(Folder(), eight);
    ASSERT_EQ(ofEight.size(), 1u);
    EXPECT_EQ(ofEight[0]["kind"], "correction");
    const std::string words = EntryInWords(ofEight[0], Language::English);
    // Void on both sides, because the correction changed whose flight it is and in which round,
    // not its status.
    EXPECT_NE(words.find("void Z8 R2 (was: void)"), std::string::npos) << words;
    EXPECT_NE(words.find("reason: wrong number"), std::string::npos) << words;
    HistoryFilter roundOne;
    roundOne.round = 1;
    // All four: the correction to round 2 still counts for round 1, which the flight left, and the
    // manual result was entered in round 1.
    EXPECT_EQ(JournalHistory(Folder(), roundOne).size(), 4u);
}

TEST_F(JournalTest, TheEvidenceSheetCarriesTheJournalHeadAndTheFlightsHistory) {
    const std::string flight = FourChanges();
    const commands::FlightEvidence evidence = commands::ReadFlightEvidence(flight);
    EXPECT_EQ(evidence.journalHead, JournalHead(Folder()));
    // The flight now belongs to competitor 8, yet the entries from its time with 7 are here: the
    // sheet follows the flight, not the competitor.
    ASSERT_EQ(evidence.history.size(), 3u); // added, voided, corrected; the manual result is another's
    EXPECT_EQ(evidence.history[2]["kind"], "correction");
}

} // namespace
} // namespace alt::contest
