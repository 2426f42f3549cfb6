// The judges' desk on the virtual altimeter: an altimeter issued to a competitor and taken back, with the
// journal, the register and verify agreeing afterwards; and every fault between and within the steps
// leaving the journal and the folder as they were, told, and open to a retry.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <functional>

#include "commands/desk.h"
#include "contest/altimeter_register.h"
#include "contest/contest_folder.h"
#include "contest/journal.h"
#include "contest/journal_check.h"
#include "contest/journal_history.h"
#include "contest/sign_off.h"
#include "contest_fixture.h"
#include "link/link_rig.h"
#include "sim/flight_synth.h"

namespace alt::contest {
namespace {

namespace fs = std::filesystem;
using commands::IssueOutcome;
using commands::ReturnOutcome;
using test::ContestFolderTest;

// Folder fixture for the desk tests: it writes a roster and reads back what the desk left, as
// journal kinds and as a number of flight files. The tests compare both after a step, so a step
// that was refused must show up in neither.
class DeskTest : public ContestFolderTest {
  protected:
    // Writes two competitors with CRLF line ends, replacing any earlier roster. 117 has an empty
    // altimeter column; 118 gets the argument, so "3100" makes that their own altimeter and the
    // default "" ties them to none. The stream is a temporary, so the file is closed before the
    // desk reads it.
    void WriteRoster(const std::string& altimeterOf118 = "") {
        std::ofstream(fs::path(Folder()) / "roster.csv")
            << "competitor,name,club,nation,class,team,altimeter\r\n"
            << "117,Łukasz Żółkiewski,Orlik,POL,S6A,,\r\n"
            << "118,Anna Nowak,Orlik,POL,S6A,," << altimeterOf118 << "\r\n";
    }
    // Kinds of the desk's entries in journal order. Lines that hold no readable entry and entries
    // of other kinds are skipped, so an expected list names the desk's steps and nothing else that
    // was journalled with them.
    std::vector<std::string> Kinds() const {
        std::vector<std::string> kinds;
        for (const JournalLine& line : ReadJournal(Folder()).lines)
            if (line.entry && IsDeskKind((*line.entry)["kind"].get<std::string>()))
                kinds.push_back((*line.entry)["kind"].get<std::string>());
        return kinds;
    }
    // A folder that cannot be listed counts as holding no flights.
    std::size_t FlightFiles() const {
        return ListFlightFiles(Folder()).value_or(std::vector<std::string>{}).size();
    }
};

// A judge's computer with one simulated altimeter plugged in. The altimeter is shared with the
// rig's port, so a test can look at or change the same device the commands talk to, before,
// between and after the steps.
struct Desk {
    alt::testing::LinkRig rig;
    std::shared_ptr<sim::Altimeter> altimeter;
    sim::Profile profile;
    // The name must be one that FindProfile knows, as its result is dereferenced at once. The
    // profile is copied, so a test may change it without touching another desk's.
    explicit Desk(const std::string& name) : profile(*sim::FindProfile(name)) {
        altimeter = sim::MakeAltimeter(profile);
        rig.port.AddDevice(altimeter);
    }
    // Made anew for each step; what lasts between steps is in the rig and the altimeter. The rig's
    // one observer fills both observer places.
    commands::DeskLink Link() {
        return {rig.adapter, *rig.flights, rig.observer, rig.observer, rig.language};
    }
    commands::IssueResult Issue(const std::string& folder, uint32_t competitor, int round) {
        commands::DeskLink link = Link();
        return commands::IssueAltimeter(link, folder, competitor, round);
    }
    // Without a competitor and a round the return takes both from the open issue. When given they
    // are what the judge says at the desk, and may disagree with the issue.
    commands::ReturnResult Return(const std::string& folder,
                                  std::optional<uint32_t> competitor = std::nullopt,
                                  std::optional<int> round = std::nullopt) {
        commands::DeskLink link = Link();
        return commands::TakeBackAltimeter(link, folder, competitor, round);
    }
    // The competitor flies: the altimeter records a flight under the number it holds.
    void Fly(double apex = 160.0) {
        // Works on a copy of the profile's recipe, so flying leaves the profile as it was. The
        // number comes from the altimeter's settings at this moment, not from the issue: a number
        // changed after the issue therefore ends up in the flight. The shifted seed makes this
        // flight differ from the profile's own.
        sim::FlightRecipe recipe = profile.recipe;
        recipe.competitorNumber = altimeter->Settings().competitor;
        recipe.shape.apexMetres = apex;
        recipe.shape.seed += 40;
        altimeter->RecordFlight(sim::SynthesizeFlight(recipe).stream);
    }
};

TEST_F(DeskTest, IssueAndReturnAreRecordedAndTheFolderAgreesWithItsJournal) {
    WriteRoster();
    Desk desk("old-flight");
    const auto issued = desk.Issue(Folder(), 117, 2);
    ASSERT_EQ(issued.outcome, IssueOutcome::Done) << commands::IssueText(issued, Language::English);
    EXPECT_EQ(desk.altimeter->Settings().competitor, 117);
    EXPECT_EQ(desk.altimeter->Settings().triggerWord, desk.profile.settings.triggerWord); // the rest kept
    // The issue must reset the altimeter; more than one reset is allowed.
    EXPECT_GE(desk.altimeter->ResetCount(), 1);
    EXPECT_EQ(commands::IssueText(issued, Language::Polish),
              "Altimetr 2345 → zawodnik 117 Łukasz Żółkiewski, runda 2");
    EXPECT_EQ(commands::IssueText(issued, Language::English),
              "Altimeter 2345 → competitor 117 Łukasz Żółkiewski, round 2");
    // The suggestion follows the roster: 118 is the line after 117.
    EXPECT_EQ(commands::NextCompetitorText(issued, Language::English), "Next: 118");

    // The register is worked out from the folder for the moment passed in, so the overdue flag can
    // be tested without waiting.
    auto records = ReadAltimeterRegister(Folder(), std::time(nullptr));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].state, AltimeterState::Issued);
    EXPECT_EQ(records[0].competitor, 117u);
    EXPECT_FALSE(records[0].overdue);
    // 31 minutes after the issue the altimeter is overdue under the default limit. With a limit of
    // 60 the same 1860 seconds are not, which shows that the limit is in minutes.
    EXPECT_TRUE(ReadAltimeterRegister(Folder(), std::time(nullptr) + 31 * 60)[0].overdue);
    EXPECT_FALSE(ReadAltimeterRegister(Folder(), std::time(nullptr) + 31 * 60, 60)[0].overdue);

    // Flown between the issue and the return, so that the return finds a new measurement under
    // number 117 and all four checks hold.
    desk.Fly();
    const auto back = desk.Return(Folder());
    ASSERT_EQ(back.outcome, ReturnOutcome::Done) << commands::ReturnProblemText(back, Language::English);
    EXPECT_TRUE(back.checks.AllHeld());
    EXPECT_TRUE(commands::MismatchTexts(back, Language::English).empty());
    EXPECT_EQ(back.verdict.competitor, 117u);
    EXPECT_EQ(back.verdict.name, "Łukasz Żółkiewski");
    EXPECT_EQ(back.verdict.className, "S6A");
    EXPECT_EQ(back.verdict.round, 2);
    EXPECT_EQ(back.verdict.status, "valid");
    ASSERT_TRUE(back.verdict.valueM);
    // The height is measured from the synthesized stream, so it is compared within 8 m: 152 to 168
    // passes.
    EXPECT_NEAR(*back.verdict.valueM, 160.0, 8.0);
    const auto lines = commands::VerdictLines(back.verdict, Language::Polish);
    EXPECT_EQ(lines[0], "117 Łukasz Żółkiewski");
    EXPECT_EQ(lines[1], "S6A, runda 2");
    EXPECT_NE(lines[2].find(','), std::string::npos) << lines[2]; // a Polish decimal comma
    EXPECT_EQ(lines[3], "ważny");
    // The answer becomes a third desk entry in the journal, after the issue and the return.
    ASSERT_TRUE(commands::RecordVerdictAnswer(Folder(), back.verdict, commands::VerdictAnswer::Protest));

    EXPECT_EQ(Kinds(), (std::vector<std::string>{kDeskIssueKind, kDeskReturnKind, kDeskVerdictKind}));
    // An hour later is past the limit that made the open issue overdue above, yet a returned
    // altimeter is not overdue at any such time.
    records = ReadAltimeterRegister(Folder(), std::time(nullptr) + 3600);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].state, AltimeterState::Returned);
    EXPECT_FALSE(records[0].overdue);
    EXPECT_EQ(records[0].flights, std::vector<std::string>{back.verdict.file});
    const Json json = RegisterJson(records);
    EXPECT_EQ(json[0]["state"], "returned");
    EXPECT_EQ(json[0]["competitor"], 117);

    EXPECT_TRUE(CheckContestJournal(Folder(), Language::English).findings.empty());
    // Asks for competitor 117 in round 2 and leaves the third condition open. The entries' words
    // are joined into one text, so the searches below don't depend on which entry comes where.
    const std::vector<Json> history = JournalHistory(Folder(), {117, 2, std::nullopt});
    std::string words;
    for (const Json& entry : history)
        words += EntryInWords(entry, Language::English) + "\n";
    EXPECT_NE(words.find("altimeter 2345 (Tellim, V 2024.3) issued to competitor 117, round 2"),
              std::string::npos)
        << words;
    EXPECT_NE(words.find("altimeter 2345 taken back from competitor 117, round 2: " + back.verdict.file +
                         "; as issued"),
              std::string::npos)
        << words;
    EXPECT_NE(words.find("competitor 117, round 2: protests the result"), std::string::npos) << words;
}

TEST_F(DeskTest, TheDesksStepsLeaveSignedOffResultsOfficial) {
    // The sign-off comes first; the issue then adds to the journal. That entry must not be taken
    // for a change of the results, or handing out an altimeter would end their official standing.
    // No roster is written here, so the issue also has to work without one.
    Desk desk("old-flight");
    ASSERT_EQ(SignOffResults(Folder(), "Nowak", 0), SignOffOutcome::Done);
    ASSERT_EQ(desk.Issue(Folder(), 101, 1).outcome, IssueOutcome::Done);
    EXPECT_TRUE(ReadResultsStanding(Folder()).Official());
}

TEST_F(DeskTest, AnUnreadFlightIsKeptBeforeTheAltimeterIsIssuedOrNothingIsWritten) {
    // The judge's answer when asked about the unread flight, and what must follow from it: the
    // issue's outcome and the number of flight files in the folder.
    struct Case {
        Answer answer;
        IssueOutcome outcome;
        std::size_t flights;
    };
    for (const Case c :
         {Case{Answer::Ok, IssueOutcome::Done, 1}, Case{Answer::Cancel, IssueOutcome::UnreadFlightLeft, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // The cases share the fixture's folder, so it is emptied before each; otherwise a flight
        // or journal entry of the case before would be counted here.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Desk desk("default");
        // Queued before the issue, which asks its question while it runs.
        desk.rig.prompts.answers.push_back(c.answer);
        const auto issued = desk.Issue(Folder(), 117, 1);
        EXPECT_EQ(issued.outcome, c.outcome) << commands::IssueText(issued, Language::English);
        EXPECT_EQ(FlightFiles(), c.flights);
        // The altimeter starts with number 101. After Ok the flight is saved, the number is 117
        // and the journal has one desk entry; after Cancel there is no file, the number is still
        // 101 and the journal has no desk entry.
        EXPECT_EQ(desk.altimeter->Settings().competitor, c.outcome == IssueOutcome::Done ? 117 : 101);
        EXPECT_EQ(Kinds().size(), c.outcome == IssueOutcome::Done ? 1u : 0u);
    }
}

// Each fault of the issue: nothing recorded as issued, the words say it, and a retry with a sound altimeter
// issues it.
TEST_F(DeskTest, AnIssueThatDidNotFinishIsNotRecorded) {
    // The fault is applied to a desk already set up, just before the issue. The words are a part
    // of the English text, not the whole of it.
    struct Case {
        const char* what;
        const char* profile;
        std::function<void(Desk&)> fault;
        IssueOutcome outcome;
        const char* words;
    };
    // Two cases clear the new-measurement flag so that the issue gets past the unread flight and
    // reaches the step under test. The cut-off profile keeps its flight, because losing that
    // flight is its fault.
    const Case cases[] = {
        {"pulled out", "old-flight", [](Desk& d) { d.rig.port.Device(0).unplugged = true; },
         IssueOutcome::DeviceFailed, "settings were not read"},
        {"write not kept", "forgetful", [](Desk& d) { d.altimeter->SetNewMeasurement(false); },
         IssueOutcome::NotKept, "did not keep"},
        {"another serial at the read-back", "old-flight",
         [](Desk& d) {
             // One wrong byte is enough to make the serial differ when it is read back, and the
             // issue then ends as SerialChanged instead of being recorded.
             d.rig.port.AddFault({sim::FaultKind::WrongByte, '4', 2, 2});
         },
         IssueOutcome::SerialChanged, "Another altimeter answered"},
        {"the roster's own altimeter", "old-flight", [](Desk&) {}, IssueOutcome::OtherAltimeter,
         "Competitor 118 has their own altimeter 3100 on the roster, but altimeter 2345 is plugged in"},
        {"values out of range", "garbage-settings", [](Desk& d) { d.altimeter->SetNewMeasurement(false); },
         IssueOutcome::ReplacedValues, "nothing was written"},
        {"an unread flight cut short", "cut-off", [](Desk&) {}, IssueOutcome::UnreadFlightLost,
         "could not be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Compared as a string, since comparing the two character pointers would not compare their
        // text. Just this case gives 118 an altimeter of their own, 3100, against the 2345 plugged
        // in.
        WriteRoster(std::string(c.what) == "the roster's own altimeter" ? "3100" : "");
        Desk desk(c.profile);
        c.fault(desk);
        // 118: not the number the forgetful altimeter holds already.
        const auto issued = desk.Issue(Folder(), 118, 1);
        EXPECT_EQ(issued.outcome, c.outcome);
        EXPECT_NE(commands::IssueText(issued, Language::English).find(c.words), std::string::npos)
            << commands::IssueText(issued, Language::English);
        EXPECT_FALSE(commands::IssueText(issued, Language::Polish).empty());
        EXPECT_TRUE(Kinds().empty());
        EXPECT_EQ(FlightFiles(), 0u);
        EXPECT_TRUE(ReadAltimeterRegister(Folder(), std::time(nullptr)).empty());
        // Retried with a sound altimeter.
        WriteRoster();
        // A new desk has a new rig, so no fault is left over, while the folder is the one the
        // failed issue used. The roster was written again without 3100, which would otherwise
        // refuse 2345 once more.
        Desk sound("old-flight");
        EXPECT_EQ(sound.Issue(Folder(), 118, 1).outcome, IssueOutcome::Done);
        EXPECT_EQ(Kinds(), std::vector<std::string>{kDeskIssueKind});
    }
}

// What the return checks: each mismatch said in words, the flight kept with its flag either way.
TEST_F(DeskTest, AReturnSaysEachMismatchAndKeepsTheFlight) {
    struct Case {
        const char* what;
        std::function<void(Desk&)> between; // after the issue of 117 in round 2
        const char* returning;              // the altimeter taken back ("" the one issued)
        std::optional<uint32_t> competitor;
        std::optional<int> round;
        // The expected results of the return's four checks, in this order. A check that fails is
        // reported; it does not stop the return.
        bool serial, competitorHeld, newMeasurement, roundHeld;
        const char* words;
        const char* status;
    };
    // In "not flown" two checks fail together: nothing new was measured, and the old flight
    // carries the number from before the issue. Altimeter 2500 was never issued in this folder, so
    // its case has to name competitor 117 itself, and its flight carries its own number.
    const Case cases[] = {
        {"as issued", [](Desk& d) { d.Fly(); }, "", std::nullopt, std::nullopt, true, true, true, true, "",
         "valid"},
        // The flight read before the issue, with the number it was flown under.
        {"not flown", [](Desk&) {}, "", std::nullopt, std::nullopt, true, false, false, true,
         "recorded no new measurement since the issue", "old"},
        {"number changed after the issue",
         [](Desk& d) {
             // Set before flying, because Fly copies the number held at that moment.
             d.altimeter->Settings().competitor = 140;
             d.Fly();
         },
         "", std::nullopt, std::nullopt, true, false, true, true,
         "The competitor number in the flight is 140, but it was issued for 117", "valid"},
        {"another competitor's altimeter", [](Desk& d) { d.Fly(); }, "bmp280", 117u, std::nullopt, false,
         false, true, true, "Another altimeter: issued 2345, returned 2500", "valid"},
        {"another round", [](Desk& d) { d.Fly(); }, "", std::nullopt, 3, true, true, true, false,
         "issued for round 2, but taken back in round 3", "valid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteRoster();
        Desk desk("old-flight");
        ASSERT_EQ(desk.Issue(Folder(), 117, 2).outcome, IssueOutcome::Done);
        c.between(desk);
        std::unique_ptr<Desk> other;
        // The second desk exists just for the case that returns a different altimeter; 2345 then
        // stays with its competitor. Otherwise the reference below is the desk that made the
        // issue.
        if (*c.returning) other = std::make_unique<Desk>(c.returning);
        Desk& returning = other ? *other : desk;
        const auto back = returning.Return(Folder(), c.competitor, c.round);
        ASSERT_EQ(back.outcome, ReturnOutcome::Done) << commands::ReturnProblemText(back, Language::English);
        EXPECT_EQ(back.checks.serial, c.serial);
        EXPECT_EQ(back.checks.competitor, c.competitorHeld);
        EXPECT_EQ(back.checks.newMeasurement, c.newMeasurement);
        EXPECT_EQ(back.checks.round, c.roundHeld);
        std::string words;
        for (const std::string& line : commands::MismatchTexts(back, Language::English))
            words += line + "\n";
        // For "as issued" the expected words are empty and are found in any text, so that case
        // rests on the four checks above.
        EXPECT_NE(words.find(c.words), std::string::npos) << words;
        EXPECT_EQ(commands::MismatchTexts(back, Language::Polish).size(),
                  commands::MismatchTexts(back, Language::English).size());
        EXPECT_EQ(back.verdict.status, c.status);
        EXPECT_EQ(FlightFiles(), 1u);
        EXPECT_EQ(Kinds(), (std::vector<std::string>{kDeskIssueKind, kDeskReturnKind}));
        // A mismatch is told to the judge and is no fault of the journal, which must still agree
        // with the folder.
        EXPECT_TRUE(CheckContestJournal(Folder(), Language::English).findings.empty());
    }
}

// Each fault of the return: nothing kept or recorded, the issue still open, and a retry takes it back.
TEST_F(DeskTest, AReturnThatFailedLeavesTheIssueOpenForARetry) {
    struct Case {
        const char* what;
        std::function<void(Desk&)> fault;
        ReturnOutcome outcome;
        const char* words;
    };
    const Case cases[] = {
        {"pulled out", [](Desk& d) { d.rig.port.Device(0).unplugged = true; }, ReturnOutcome::DeviceFailed,
         "Plug the altimeter in"},
        {"read cut short",
         [](Desk& d) {
             // A stream that ends early and an altimeter that disappears during the stream are
             // told apart: the first is CutShort, the second DeviceFailed.
             d.rig.port.AddFault({sim::FaultKind::StreamCutOff, '1', 1, 3000});
         },
         ReturnOutcome::CutShort, "cut short"},
        {"unplugged mid-stream",
         [](Desk& d) {
             d.rig.port.AddFault({sim::FaultKind::UnpluggedMidStream, '1', 1, 2000});
         },
         ReturnOutcome::DeviceFailed, "nothing was kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Desk desk("old-flight");
        ASSERT_EQ(desk.Issue(Folder(), 117, 2).outcome, IssueOutcome::Done);
        desk.Fly();
        // Applied after the issue and the flight, so both succeed and the return alone meets the
        // fault.
        c.fault(desk);
        const auto back = desk.Return(Folder());
        EXPECT_EQ(back.outcome, c.outcome);
        EXPECT_NE(commands::ReturnProblemText(back, Language::English).find(c.words), std::string::npos)
            << commands::ReturnProblemText(back, Language::English);
        EXPECT_EQ(FlightFiles(), 0u);
        EXPECT_EQ(Kinds(), std::vector<std::string>{kDeskIssueKind});
        // The issue has to stay open, as the retry below finds its competitor and round through
        // it.
        ASSERT_TRUE(OpenIssueOfAltimeter(Folder(), 2345));
        // Plugged in again, without the fault.
        Desk again("old-flight");
        // This is a newly made altimeter, which never received the number the issue wrote, so 117
        // is set by hand before it flies. Without that the retry would fail the competitor check.
        again.altimeter->Settings().competitor = 117;
        again.profile = desk.profile;
        again.Fly();
        const auto retried = again.Return(Folder());
        ASSERT_EQ(retried.outcome, ReturnOutcome::Done);
        EXPECT_TRUE(retried.checks.AllHeld());
        EXPECT_EQ(FlightFiles(), 1u);
        EXPECT_FALSE(OpenIssueOfAltimeter(Folder(), 2345));
    }
}

// The default altimeter does hold an unread flight; with no open issue there is no competitor or
// round to keep it under, so neither a file nor an entry is written.
TEST_F(DeskTest, AnAltimeterNobodyIssuedIsNotTakenBack) {
    Desk desk("default");
    const auto back = desk.Return(Folder());
    EXPECT_EQ(back.outcome, ReturnOutcome::NotIssued);
    EXPECT_EQ(commands::ReturnProblemText(back, Language::English),
              "Altimeter 2345 is not issued; nothing was kept (read it with Read Altimeter)");
    EXPECT_EQ(FlightFiles(), 0u);
}

TEST(DeskRegister, UtcTextsOfTheJournal) {
    EXPECT_EQ(ParseUtcText("1970-01-01T00:00:00Z"), std::time_t{0});
    // Worked by hand: 20822 days from 1970-01-01 to 2027-01-04 make 1799020800 seconds, and
    // 20:15:30 adds 72930.
    EXPECT_EQ(ParseUtcText("2027-01-04T20:15:30Z"), std::time_t{1799093730});
    // In turn: empty, no closing Z, month 13, a space in place of the T, and a letter in the year.
    // Each gives no time at all, not a nearby one.
    for (const char* bad :
         {"", "2027-01-04T20:15:30", "2027-13-04T20:15:30Z", "2027-01-04 20:15:30Z", "x027-01-04T20:15:30Z"})
        EXPECT_FALSE(ParseUtcText(bad)) << bad;
}

} // namespace
} // namespace alt::contest
