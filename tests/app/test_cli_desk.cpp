// altimetr-cli desk and register: an altimeter issued and taken back from a script, the verdict as JSON,
// the register, and the exit status of each outcome.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/json.h"
#include "support/cli_contest_test.h"
#include "support/cli_runner.h"

namespace {

namespace fs = std::filesystem;
using Result = alt::testing::CliResult;

// Runs the command line program as separate commands on one contest folder and checks exit status,
// output and the files left behind. The helpers look at the folder directly, so a wrong message
// and a wrong side effect are caught separately. The first test is one ordered story: each command
// builds on what the earlier ones left in the folder. The second is a table whose rows each start
// from an empty folder, so their order does not matter.
class CliDesk : public alt::testing::CliContestTest {
  protected:
    // Reads the whole file as bytes. If the journal does not exist the stream yields no characters
    // and the result is empty, so a refused command counts as zero entries.
    std::string Journal() const {
        std::ifstream in(dir_ / "contest" / "journal.jsonl", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The folder must exist, since directory_iterator throws otherwise. Subfolders are not
    // searched.
    int Flights() const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(dir_ / "contest"))
            n += entry.path().extension() == ".alt";
        return n;
    }
};

TEST_F(CliDesk, IssueReturnAnswerAndTheRegister) {
    // The old-flight profile has no unread flight, so the issue goes through without --yes.
    Result r = Run("desk issue " + Contest() + " --competitor 101 --round 1 --simulator=old-flight");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Altimeter 2345 → competitor 101, round 1\n");
    r = Run("register " + Contest() + " --json");
    ASSERT_EQ(r.status, 0) << r.err;
    auto reg = alt::ParseJson(r.out);
    // The size check guards the [0] lookups below and proves that one issue makes one register
    // row.
    ASSERT_TRUE(reg && reg->size() == 1) << r.out;
    EXPECT_EQ((*reg)[0]["state"], "issued");
    EXPECT_EQ((*reg)[0]["competitor"], 101);
    EXPECT_EQ((*reg)[0]["round"], 1);

    // The plain simulator holds an unread flight, which here plays the flight made after the
    // issue; with old-flight the new_measurement check would fail.
    r = Run("desk return " + Contest() + " --simulator --json");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto verdict = alt::ParseJson(r.out);
    ASSERT_TRUE(verdict) << r.out;
    for (const char* key :
         {"competitor", "name", "class", "round", "serial", "file", "value_m", "status", "checks"})
        EXPECT_TRUE(verdict->contains(key)) << key;
    EXPECT_EQ((*verdict)["competitor"], 101);
    EXPECT_EQ((*verdict)["serial"], 2345);
    EXPECT_EQ((*verdict)["status"], "valid");
    // Accepts 145 to 155 m.
    EXPECT_NEAR((*verdict)["value_m"].get<double>(), 150.0, 5.0);
    // Compares the whole object, so an added or missing check fails as well as a false one. The
    // outer parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(
        (*verdict)["checks"],
        (alt::Json{{"serial", true}, {"competitor", true}, {"new_measurement", true}, {"round", true}}));
    // The verdict gives the file name relative to the contest folder.
    EXPECT_TRUE(fs::exists(dir_ / "contest" / (*verdict)["file"].get<std::string>()));

    r = Run("desk answer " + Contest() + " --competitor 101 protest");
    ASSERT_EQ(r.status, 0) << r.err;
    r = Run("register " + Contest());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Altimeter register"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("returned"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find((*verdict)["file"].get<std::string>()), std::string::npos) << r.out;
    r = Run("history " + Contest() + " --competitor 101");
    EXPECT_NE(r.out.find("issued to competitor 101, round 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("; as issued"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("competitor 101, round 1: protests the result"), std::string::npos) << r.out;
    // The folder must still verify after an issue, a return and an answer have been recorded.
    EXPECT_EQ(Run("verify " + Contest()).status, 0);
}

// What each outcome exits with, and what it leaves in the folder.
TEST_F(CliDesk, ExitStatusOfEachOutcome) {
    struct Case {
        const char* what;
        std::string before; // a step run first ("" none)
        std::string args;   // DIR stands for the contest folder
        // In this table 2 means the arguments were wrong, 1 that a well-formed command was refused
        // or failed, and 0 success.
        int status;
        const char* said; // on stderr
        // Counted after both steps. A failure can still leave a flight: "write not kept" expects 1
        // flight but 0 issues, while "read cut short" expects 0 flights and the 1 issue made by
        // its first step.
        int flights;      // in the folder afterwards
        int issues;       // desk_issue entries in the journal afterwards
    };
    const std::string issue = "desk issue DIR --competitor 101 --round 1 --simulator=old-flight";
    const Case cases[] = {
        {"no step", "", "desk", 2, "desk needs issue, return or answer", 0, 0},
        {"no competitor", "", "desk issue DIR --round 1 --simulator", 2, "needs --competitor", 0, 0},
        {"competitor 0", "", "desk issue DIR --competitor 0 --round 1 --simulator", 2, "--competitor takes",
         0, 0},
        {"no round", "", "desk issue DIR --competitor 5 --simulator", 2, "needs --round", 0, 0},
        {"bad answer", "", "desk answer DIR --competitor 5 maybe", 2, "agree or protest", 0, 0},
        {"register without a folder", "", "register", 2, "one contest folder", 0, 0},
        {"register overdue 0", "", "register DIR --overdue 0", 2, "--overdue takes", 0, 0},
        {"write not kept", "", "desk issue DIR --competitor 118 --round 1 --simulator=forgetful --yes", 1,
         "did not keep the settings written", 1, 0},
        {"unread flight, answered no", "", "desk issue DIR --competitor 118 --round 1 --simulator", 1,
         "holds an unread flight", 0, 0},
        {"unread flight read first", "", "desk issue DIR --competitor 118 --round 1 --simulator --yes", 0, "",
         1, 1},
        {"not flown", issue, "desk return DIR --simulator=old-flight", 1,
         "Mismatch: The altimeter recorded no new measurement", 1, 1},
        {"read cut short", issue, "desk return DIR --simulator=cut-off", 1, "was cut short", 0, 1},
        {"nobody issued it", "", "desk return DIR --simulator", 1, "is not issued", 0, 0},
        {"no return to answer", "", "desk answer DIR --competitor 5 agree", 1, "no return", 0, 0},
    };
    // Replaces the first DIR only; arguments without it, such as "desk", pass unchanged.
    const auto withFolder = [&](std::string args) {
        if (const auto at = args.find("DIR"); at != std::string::npos) args.replace(at, 3, Contest());
        return args;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the folder makes the expected counts absolute: nothing carries over from the
        // previous row.
        fs::remove_all(dir_ / "contest");
        fs::create_directories(dir_ / "contest");
        if (!c.before.empty()) {
            // A failed first step ends the whole test, so later rows do not run.
            ASSERT_EQ(Run(withFolder(c.before)).status, 0);
        }
        const Result r = Run(withFolder(c.args));
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(Flights(), c.flights);
        std::size_t issues = 0;
        // Searching again from at + 1 steps past the match just counted. With one entry, the first
        // search finds it and the second returns npos, giving 1.
        for (std::size_t at = Journal().find("\"desk_issue\""); at != std::string::npos;
             at = Journal().find("\"desk_issue\"", at + 1))
            ++issues;
        EXPECT_EQ(issues, static_cast<std::size_t>(c.issues));
    }
}

} // namespace
