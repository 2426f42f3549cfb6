// altimetr-cli's contest commands as a script sees them: read --contest fills a folder from the
// virtual altimeter, table prints it, and its CSV is the library's table of the same folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "commands/contest_commands.h"
#include "contest/ranking.h"
#include "contest/table_csv.h"
#include "contest/void_flight.h"
#include "core/json.h"
#include "support/cli_runner.h"

namespace {

namespace fs = std::filesystem;
using namespace alt::contest;

using Result = alt::testing::CliResult;

class CliContest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("altimetr-cli-contest-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "contest");
    }
    void TearDown() override { fs::remove_all(dir_); }

    Result Run(const std::string& args) {
        return alt::testing::RunCli(args, alt::testing::CliRun(dir_.string()));
    }
    std::string Contest() const { return (dir_ / "contest").string(); }

    fs::path dir_;
};

TEST_F(CliContest, ReadIntoAContestThenItsTableRankingAndCsv) {
    // Round 1: three altimeters; round 2: another one, and the first read again.
    for (const char* profile : {"default", "bmp280", "bmp388"}) {
        const Result r =
            Run(std::string("read --simulator=") + profile + " --contest " + Contest() + " --round 1 --json");
        ASSERT_EQ(r.status, 0) << profile << r.err;
        const auto row = alt::ParseJson(r.out);
        ASSERT_TRUE(row) << r.out;
        EXPECT_EQ(row->at("round"), 1);
        EXPECT_NE(r.err.find("Added to the contest: "), std::string::npos) << r.err;
    }
    Result r = Run("read --simulator=noisy --contest " + Contest() + " --round 2");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Round"), std::string::npos) << r.out;
    r = Run("--lang pl read --simulator=default --contest " + Contest() + " --round 2 --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Ten lot jest już w folderze zawodów"), std::string::npos) << r.err;
    const auto held = alt::ParseJson(r.out);
    ASSERT_TRUE(held) << r.out;
    EXPECT_EQ(held->at("round"), 1); // the file that already held it
    const std::string heldFile = held->at("file").get<std::string>();

    std::size_t flights = 0;
    for (const auto& entry : fs::directory_iterator(Contest()))
        flights += entry.path().extension() == ".alt";
    EXPECT_EQ(flights, 4u);

    ASSERT_EQ(SetFlightVoid((fs::path(Contest()) / heldFile).string(), true, "falstart, \"powtórka\""),
              VoidOutcome::Done);

    // The command line's CSV is the library's table of the same folder.
    const ContestTable table = alt::commands::ReadContestFolder(Contest());
    r = Run("table " + Contest() + " --csv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, RowsCsv(table.rows));
    EXPECT_NE(r.out.find(",true,\"falstart, \"\"powtórka\"\"\",,,,,,void,"), std::string::npos) << r.out;

    r = Run("table " + Contest() + " --ranking --csv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, OverallRankingCsv(RankOverall(table.rows), RankedRounds(table.rows)));
    r = Run("table " + Contest() + " --ranking --round 1 --csv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, RoundRankingCsv(table.rows, 1, RankRound(table.rows, 1)));
    // The voided flight of competitor 101 is not ranked: bmp388 (104), bmp280 (103).
    EXPECT_NE(r.out.find("1,1,104,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1,2,103,"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(",101,"), std::string::npos) << r.out;

    r = Run("table " + Contest() + " --json --round 2");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = alt::ParseJson(r.out);
    ASSERT_TRUE(rows && rows->is_array()) << r.out;
    ASSERT_EQ(rows->size(), 1u);
    const alt::Json& row = rows->at(0);
    EXPECT_EQ(row.size(), 19u);
    EXPECT_EQ(row.at("competitor"), 112);
    EXPECT_EQ(row.at("status"), "valid");
    EXPECT_EQ(row.at("flags"), alt::Json::array());

    // The figures are those `info` and `filter` print for the same file.
    const std::string file = (fs::path(Contest()) / row.at("file").get<std::string>()).string();
    const auto info = alt::ParseJson(Run("info " + file + " --json").out);
    const auto filter = alt::ParseJson(Run("filter " + file + " --json").out);
    ASSERT_TRUE(info && filter);
    EXPECT_EQ(row.at("raw_max_m").get<double>(), info->at("maximum_m").get<double>());
    EXPECT_EQ(row.at("apex_m").get<double>(), filter->at("value_m").get<double>());
    EXPECT_EQ(row.at("confidence"), filter->at("confidence"));
}

TEST_F(CliContest, FilesThatAreNoFlightsAreListedOnStderr) {
    std::ofstream(dir_ / "contest" / "junk.alt") << std::string(3000, '\xAB');
    std::ofstream(dir_ / "contest" / "empty.alt");
    Result r = Run("table " + Contest());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("junk.alt: Unknown sampling code"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("empty.alt: The file is empty"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Not one flight could be read."), std::string::npos) << r.err;

    // With a flight beside them the table is printed and the command succeeds.
    ASSERT_EQ(Run("read --simulator --contest " + Contest() + " --round 3").status, 0);
    r = Run("table " + Contest() + " --json");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("junk.alt: "), std::string::npos) << r.err;
    const auto rows = alt::ParseJson(r.out);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 1u);

    // Files named one by one keep the path as given.
    const std::string junk = (dir_ / "contest" / "junk.alt").string();
    r = Run("table " + junk + " " + (dir_ / "missing.alt").string() + " --csv");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(junk + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("missing.alt: The file cannot be read"), std::string::npos) << r.err;
}

// Names, reasons and the contest's name come from whoever made the folder: none of their bytes may
// move the cursor, retitle the window, turn the text's direction or forge a line, and JSON stays JSON.
TEST_F(CliContest, TextsFromTheFolderReachTheTerminalEscaped) {
    ASSERT_EQ(Run("read --simulator --contest " + Contest() + " --round 1").status, 0);
    fs::path flight;
    for (const auto& entry : fs::directory_iterator(Contest()))
        if (entry.path().extension() == ".alt") flight = entry.path();
    const std::string hostile = "\x1b]0;pwned\x07\xe2\x80\xae\xc2\x9b\n1 999 forged";
    ASSERT_EQ(SetFlightVoid(flight.string(), true, "falstart" + hostile), VoidOutcome::Done);
    fs::copy_file(flight, dir_ / "contest" / ("\xe2\x81\xa7R9" + hostile.substr(0, 12) + "\xff.alt"));
    std::ofstream(dir_ / "contest" / ("\x1b[2Jjunk" + hostile.substr(0, 12) + ".alt")) << "junk";
    std::ofstream(dir_ / "contest" / "contest.json")
        << R"({"format": "altimetr-contest", "version": 1, "name": "Puchar\u001b[2J\u202e"})";

    for (const char* format : {"", " --csv", " --ranking --round 1", " --ranking"}) {
        const Result r = Run("table " + Contest() + format);
        EXPECT_EQ(r.status, 0) << format << r.err;
        for (const std::string& raw : {std::string("\x1b"), std::string("\x07"), std::string("\xe2\x80\xae"),
                                       std::string("\xe2\x81\xa7"), std::string("\xc2\x9b"),
                                       std::string("\xff"), std::string("\n1 999 forged")}) {
            EXPECT_EQ(r.out.find(raw), std::string::npos) << format << " " << r.out;
            EXPECT_EQ(r.err.find(raw), std::string::npos) << format << " " << r.err;
        }
    }
    const Result r = Run("table " + Contest());
    EXPECT_NE(r.out.find("Puchar\\x1b[2J\\u202e"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("falstart\\x1b]0;pwned\\x07\\u202e\\u009b\\x0a1 999 forged"), std::string::npos)
        << r.out;
    EXPECT_NE(r.err.find("\\x1b[2Jjunk"), std::string::npos) << r.err;

    const Result json = Run("table " + Contest() + " --json");
    EXPECT_EQ(json.status, 0) << json.err;
    const auto rows = alt::ParseJson(json.out);
    ASSERT_TRUE(rows) << json.out;
    ASSERT_EQ(rows->size(), 2u);
    bool reasonKept = false;
    for (const auto& row : *rows)
        reasonKept = reasonKept || row.at("void_reason") == "falstart" + hostile;
    EXPECT_TRUE(reasonKept) << json.out;
}

TEST_F(CliContest, UsageAndFolderErrors) {
    struct Case {
        std::string args;
        int status;
    };
    const Case cases[] = {
        {"table", 2},
        {"table " + Contest() + " --csv --json", 2},
        {"table " + Contest() + " --round x", 2},
        {"table " + Contest() + " --round -1", 2},
        {"table " + Contest() + " " + Contest(), 2},
        {"table " + Contest() + " --frobnicate", 2},
        {"read --simulator --contest " + Contest(), 2},
        {"read --simulator --contest " + Contest() + " --round 10", 2},
        {"read --simulator --contest " + Contest() + " --round 0", 2},
        {"read --simulator --round 1", 2},
        {"read --simulator=cut-off --keep-partial --contest " + Contest() + " --round 1", 2},
        {"read --simulator --contest " + (dir_ / "missing").string() + " --round 1", 1},
        {"table " + Contest(), 0}, // an empty contest is an empty table
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.args).status, c.status) << c.args;
    EXPECT_TRUE(fs::is_empty(Contest()));
}

} // namespace

namespace {

// The roster imported from a Polish spreadsheet's CSV, printed for people and for scripts; a bad file
// is named line by line and changes nothing.
TEST_F(CliContest, RosterImportPrintAndRefusal) {
    const fs::path sheet = dir_ / "lista.csv";
    std::ofstream(sheet, std::ios::binary) << "\xEF\xBB\xBF"
                                              "competitor;name;club;altimeter\r\n"
                                              "7;Zofia Łęcka;\"AK; Śląsk\";4711\r\n"
                                              "12;Jan\x1b[2J;;\r\n";
    Result r = Run("roster " + Contest() + " --import " + sheet.string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Roster written, competitors: 2\n");

    r = Run("roster " + Contest());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("7           Zofia Łęcka  AK; Śląsk"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << "a name never acts on the terminal";

    r = Run("roster " + Contest() + " --json");
    const auto parsed = alt::ParseJson(r.out);
    ASSERT_TRUE(parsed) << r.out;
    EXPECT_EQ((*parsed)[0]["altimeter"], 4711);
    EXPECT_TRUE((*parsed)[1]["altimeter"].is_null());

    const fs::path bad = dir_ / "bad.csv";
    std::ofstream(bad, std::ios::binary) << "competitor,name\n7,A\nx,B\n7,C\n";
    r = Run("--lang en roster " + Contest() + " --import " + bad.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("bad.csv, line 3: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("bad.csv, line 4: the competitor number is already on line 2"), std::string::npos)
        << r.err;
    EXPECT_NE(Run("roster " + Contest()).out.find("Zofia"), std::string::npos) << "the old roster stays";
}

} // namespace

namespace {

// A contest with a roster, two classes and teams, as a judge sets it up: the rows carry the names and
// flags, the ranking goes class by class, and the teams add their best members.
TEST_F(CliContest, ClassesTeamsAndTheRosterInTheTable) {
    for (const char* profile : {"default", "bmp280", "bmp388"}) {
        const Result r =
            Run(std::string("read --simulator=") + profile + " --contest " + Contest() + " --round 1");
        ASSERT_EQ(r.status, 0) << r.err;
    }
    std::ofstream(fs::path(Contest()) / "roster.csv")
        << "competitor,name,class,team,altimeter\n101,Zofia Łęcka,S1B,PL,2345\n103,Jan Nowak,S1B,PL,9\n"
           "104,Ewa Żak,TGT,,\n";
    std::ofstream(fs::path(Contest()) / "contest.json")
        << R"({"format": "altimetr-contest", "version": 1, "name": "Puchar", "classes": [{"id": "S1B"},
              {"id": "TGT", "rule": "target", "targets": {"1": 300}, "decimals": 0}], "teams": {"size": 2}})";

    Result r = Run("table " + Contest() + " --json");
    ASSERT_EQ(r.status, 0) << r.err;
    auto rows = alt::ParseJson(r.out);
    ASSERT_TRUE(rows) << r.out;
    EXPECT_EQ(rows->at(1).at("name"), "Jan Nowak");
    EXPECT_EQ(rows->at(1).at("flags"), alt::Json::array({"altimeter_mismatch"}));

    r = Run("table " + Contest() + " --ranking --json");
    ASSERT_EQ(r.status, 0) << r.err;
    auto ranking = alt::ParseJson(r.out);
    ASSERT_TRUE(ranking && ranking->size() == 3u) << r.out;
    EXPECT_EQ(ranking->at(0).at("class"), "S1B");
    EXPECT_EQ(ranking->at(0).at("competitor"), 103);
    EXPECT_EQ(ranking->at(0).at("place"), 1);
    EXPECT_EQ(ranking->at(2).at("class"), "TGT");
    EXPECT_EQ(ranking->at(2).at("place"), 1);
    EXPECT_EQ(ranking->at(2).at("score"), 20) << "320 m against a 300 m target";

    r = Run("table " + Contest() + " --teams --json");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto teams = alt::ParseJson(r.out);
    ASSERT_TRUE(teams && teams->size() == 1u) << r.out;
    EXPECT_EQ(teams->at(0).at("team"), "PL");
    EXPECT_EQ(teams->at(0).at("members"), alt::Json::array({103, 101}));

    r = Run("table " + Contest() + " --ranking --class TGT");
    EXPECT_NE(r.out.find("Class TGT (target)"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("S1B"), std::string::npos) << r.out;

    // A hand edit that breaks a class is named; the rest of the contest still ranks.
    std::ofstream(fs::path(Contest()) / "contest.json")
        << R"({"format": "altimetr-contest", "version": 1, "name": "P", "classes": [{"id": "S1B", "rule": "x"}]})";
    r = Run("table " + Contest() + " --ranking");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("contest.json: class 1 (S1B): unknown rule"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("Zofia Łęcka"), std::string::npos) << r.out;
}

} // namespace
