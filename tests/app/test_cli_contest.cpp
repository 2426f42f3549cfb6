// altimetr-cli's contest commands as a script sees them: read --contest fills a folder from the
// virtual altimeter, table prints it, and its CSV is the library's table of the same folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "commands/contest_commands.h"
#include "contest/ranking.h"
#include "contest/table_csv.h"
#include "contest/void_flight.h"
#include "core/enum_names.h"
#include "core/json.h"
#include "support/cli_contest_test.h"
#include "support/cli_runner.h"

namespace {

namespace fs = std::filesystem;
using namespace alt::contest;

using Result = alt::testing::CliResult;

// The fixture adds nothing to its base; it gives the suite its name and is the class that CliJudge
// builds on. The tests run the real program through Run, look at its exit status, stdout and
// stderr separately, and reach the folder itself through Contest() and dir_ when they plant a file
// or read one back.
class CliContest : public alt::testing::CliContestTest {
  protected:
};

// A contest's ranking CSV without its closing line, which must say "provisional" with the time it was
// made; "(no standing line)" when it does not.
std::string WithoutStanding(const std::string& csv) {
    // The pattern is static so that it is compiled once. It asks for an empty line, one of the two
    // sentences with a full timestamp, and a line end at the close of the text, so a standing line
    // in the middle of the CSV does not count.
    static const std::regex kStanding("\r\n\r\n(Provisional results|Wyniki nieoficjalne) "
                                      "\\(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\)\r\n$");
    std::smatch found;
    // The CSV is handed back behind a marker line instead of failing here, so the caller's
    // comparison fails and its message shows both the marker and the whole text.
    if (!std::regex_search(csv, found, kStanding)) return "(no standing line)\n" + csv;
    // The match begins at the line end of the last row, so adding 2 keeps that row's own CRLF and
    // cuts the empty line with what follows. For "a\r\n\r\nProvisional..." the position is 1 and
    // the result is the 3 bytes "a\r\n", which is how the library ends its CSV.
    return csv.substr(0, static_cast<std::size_t>(found.position(0)) + 2);
}

// One folder is built up step by step and each later check leans on the earlier ones: four flights
// are read in, one of them is voided through the library, and then the program's table, rankings
// and JSON are held against the library's own results and against info and filter.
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
    // This read goes without --json to cover the output for people, where the row is printed with
    // a heading that contains "Round".
    Result r = Run("read --simulator=noisy --contest " + Contest() + " --round 2");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Round"), std::string::npos) << r.out;
    // The default altimeter was already read into round 1, so asking for round 2 must store
    // nothing. The command still succeeds, says so on stderr in the language chosen by --lang, and
    // prints the row of the file that holds the flight.
    r = Run("--lang pl read --simulator=default --contest " + Contest() + " --round 2 --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Ten lot jest już w folderze zawodów"), std::string::npos) << r.err;
    const auto held = alt::ParseJson(r.out);
    ASSERT_TRUE(held) << r.out;
    EXPECT_EQ(held->at("round"), 1); // the file that already held it
    const std::string heldFile = held->at("file").get<std::string>();

    std::size_t flights = 0;
    // The comparison yields 0 or 1, so the sum counts just the .alt files and passes over whatever
    // else the folder keeps beside them. Three reads in round 1, one in round 2 and a repeat that
    // adds nothing make 4.
    for (const auto& entry : fs::directory_iterator(Contest()))
        flights += entry.path().extension() == ".alt";
    EXPECT_EQ(flights, 4u);

    // The reason holds a comma and quotation marks on purpose: in the CSV it has to come out
    // quoted, with each inner quotation mark doubled, or the columns after it would shift.
    ASSERT_EQ(SetFlightVoid((fs::path(Contest()) / heldFile).string(), true, "falstart, \"powtórka\""),
              VoidOutcome::Done);

    // The command line's CSV is the library's table of the same folder.
    const ContestTable table = alt::commands::ReadContestFolder(Contest());
    r = Run("table " + Contest() + " --csv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, RowsCsv(table.rows));
    // This spells out the expected bytes as well, because the comparison with RowsCsv alone would
    // also pass if the library itself quoted the reason wrongly.
    EXPECT_NE(r.out.find(",true,\"falstart, \"\"powtórka\"\"\",,,,,,void,"), std::string::npos) << r.out;

    // A ranking's CSV is the library's, and after an empty line it says the results are provisional.
    r = Run("table " + Contest() + " --ranking --csv");
    // Rankings end with a standing line that carries the time of the run, which no fixed
    // expectation could match. WithoutStanding takes it off, and at the same time makes the
    // comparison fail if it is absent.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(WithoutStanding(r.out), OverallRankingCsv(RankOverall(table.rows), RankedRounds(table.rows)));
    r = Run("table " + Contest() + " --ranking --round 1 --csv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(WithoutStanding(r.out), RoundRankingCsv(table.rows, 1, RankRound(table.rows, 1)));
    // The voided flight of competitor 101 is not ranked: bmp388 (104), bmp280 (103).
    EXPECT_NE(r.out.find("1,1,104,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1,2,103,"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(",101,"), std::string::npos) << r.out;

    // Round 2 holds the noisy altimeter's flight alone, since the repeated read of the default one
    // stayed in round 1. One row is therefore also proof that the repeat was not stored a second
    // time.
    r = Run("table " + Contest() + " --json --round 2");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = alt::ParseJson(r.out);
    ASSERT_TRUE(rows && rows->is_array()) << r.out;
    ASSERT_EQ(rows->size(), 1u);
    const alt::Json& row = rows->at(0);
    // The exact number of keys is part of what scripts rely on: adding or dropping a key in the
    // row fails here and has to be done knowingly.
    EXPECT_EQ(row.size(), 24u);
    EXPECT_EQ(row.at("competitor"), 112);
    EXPECT_EQ(row.at("status"), "valid");
    EXPECT_EQ(row.at("flags"), alt::Json::array());

    // The figures are those `info` and `filter` print for the same file.
    const std::string file = (fs::path(Contest()) / row.at("file").get<std::string>()).string();
    // The same file goes through the two single-flight commands, and their figures are compared as
    // doubles without a tolerance. A table that rounded differently or used other filter settings
    // than those commands would be caught.
    const auto info = alt::ParseJson(Run("info " + file + " --json").out);
    const auto filter = alt::ParseJson(Run("filter " + file + " --json").out);
    ASSERT_TRUE(info && filter);
    EXPECT_EQ(row.at("raw_max_m").get<double>(), info->at("maximum_m").get<double>());
    EXPECT_EQ(row.at("apex_m").get<double>(), filter->at("value_m").get<double>());
    EXPECT_EQ(row.at("confidence"), filter->at("confidence"));
    // So is the robust apex, its band and its doubts.
    const alt::Json& robust = filter->at("robust_apex");
    EXPECT_EQ(row.at("robust_apex_m").get<double>(), robust.at("value_m").get<double>());
    EXPECT_EQ(row.at("robust_band_m").get<double>(), robust.at("band_m").get<double>());
    EXPECT_EQ(row.at("robust_doubts"), robust.at("doubts"));
}

// A file that cannot be read as a flight is reported by name with its own reason and does not stop
// the others. The exit status turns on whether at least one flight was read: none gives 1, one
// beside the bad files gives 0.
TEST_F(CliContest, FilesThatAreNoFlightsAreListedOnStderr) {
    // 3000 bytes of one value are long enough to be looked at as samples, so the refusal concerns
    // their content; the next line makes a file of no bytes, which has a message of its own. Both
    // streams are temporaries and close at the end of their statements, before the program runs.
    std::ofstream(dir_ / "contest" / "junk.alt") << std::string(3000, '\xAB');
    std::ofstream(dir_ / "contest" / "empty.alt");
    Result r = Run("table " + Contest());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("junk.alt: None of the first samples has a pressure"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("empty.alt: The file is empty"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Not one flight could be read."), std::string::npos) << r.err;

    // With a flight beside them the table is printed and the command succeeds.
    ASSERT_EQ(Run("read --simulator --contest " + Contest() + " --round 3").status, 0);
    r = Run("table " + Contest() + " --json");
    EXPECT_EQ(r.status, 0) << r.err;
    // Success does not silence the report: the bad file is still named on stderr, while stdout
    // stays clean JSON with the one readable flight.
    EXPECT_NE(r.err.find("junk.alt: "), std::string::npos) << r.err;
    const auto rows = alt::ParseJson(r.out);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 1u);

    // Files named one by one keep the path as given.
    const std::string junk = (dir_ / "contest" / "junk.alt").string();
    // Neither of the two named files yields a flight, so the status is 1 again. For files given
    // one by one the message begins with the whole path as typed, not just the file name as it
    // does for a folder.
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
    // The string joins an escape sequence that sets the window title, the right-to-left override
    // U+202E, the control character U+009B in its two-byte form, and a line break followed by text
    // that looks like a table row.
    const std::string hostile = "\x1b]0;pwned\x07\xe2\x80\xae\xc2\x9b\n1 999 forged";
    ASSERT_EQ(SetFlightVoid(flight.string(), true, "falstart" + hostile), VoidOutcome::Done);
    // The first 12 bytes of the string end after two of the three bytes of U+202E, so this name
    // carries a cut-off UTF-8 sequence as well as the byte FF, which is never valid. The content
    // is a real flight, so the name reaches the table's rows and not just the error list.
    fs::copy_file(flight, dir_ / "contest" / ("\xe2\x81\xa7R9" + hostile.substr(0, 12) + "\xff.alt"));
    // This file is no flight, so its name travels the other way, through the message on stderr.
    std::ofstream(dir_ / "contest" / ("\x1b[2Jjunk" + hostile.substr(0, 12) + ".alt")) << "junk";
    std::ofstream(dir_ / "contest" / "contest.json")
        << R"({"format": "altimetr-contest", "version": 1, "name": "Puchar\u001b[2J\u202e"})";

    for (const char* format : {"", " --csv", " --ranking --round 1", " --ranking"}) {
        const Result r = Run("table " + Contest() + format);
        EXPECT_EQ(r.status, 0) << format << r.err;
        // The line break is looked for together with the text after it, because a table has line
        // breaks of its own. Both streams are searched, since names appear on stdout for the good
        // files and on stderr for the bad one.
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
    // The flight and its copy make two rows; the junk file makes none.
    ASSERT_EQ(rows->size(), 2u);
    // The reason was set on the original file alone, so it is enough that one row carries it. It
    // is compared with the unescaped string, which proves that parsing the JSON restores the exact
    // text.
    bool reasonKept = false;
    for (const auto& row : *rows)
        reasonKept = reasonKept || row.at("void_reason") == "falstart" + hostile;
    EXPECT_TRUE(reasonKept) << json.out;
}

// The exit status tells a script what kind of failure it was: 2 for a command line that makes no
// sense, 1 for a folder that cannot be used, 0 for an empty contest, which is a valid table with
// no rows.
TEST_F(CliContest, UsageAndFolderErrors) {
    struct Case {
        std::string args;
        int status;
    };
    // The rounds 0 and 100 stand just outside what read accepts with --contest. --contest and
    // --round need each other, and a partial read cannot go into a contest, so leaving one out or
    // adding --keep-partial counts as wrong usage even though the simulator could deliver the
    // data.
    const Case cases[] = {
        {"table", 2},
        {"table " + Contest() + " --csv --json", 2},
        {"table " + Contest() + " --round x", 2},
        {"table " + Contest() + " --round -1", 2},
        {"table " + Contest() + " " + Contest(), 2},
        {"table " + Contest() + " --frobnicate", 2},
        {"read --simulator --contest " + Contest(), 2},
        {"read --simulator --contest " + Contest() + " --round 100", 2},
        {"read --simulator --contest " + Contest() + " --round 0", 2},
        {"read --simulator --round 1", 2},
        {"read --simulator=cut-off --keep-partial --contest " + Contest() + " --round 1", 2},
        {"read --simulator --contest " + (dir_ / "missing").string() + " --round 1", 1},
        {"table " + Contest(), 0}, // an empty contest is an empty table
    };
    for (const Case& c : cases)
        EXPECT_EQ(Run(c.args).status, c.status) << c.args;
    // This holds for the whole list above: none of the refused reads may leave a flight, or
    // anything else, behind in the folder.
    EXPECT_TRUE(fs::is_empty(Contest()));
}

} // namespace

namespace {

// The roster imported from a Polish spreadsheet's CSV, printed for people and for scripts; a bad file
// is named line by line and changes nothing.
TEST_F(CliContest, RosterImportPrintAndRefusal) {
    const fs::path sheet = dir_ / "lista.csv";
    // The sheet has the traits of a spreadsheet export: a byte order mark, semicolons, CRLF and a
    // quoted club with a semicolon inside. The mark stands in a literal of its own because the "c"
    // of "competitor" is a hex digit and would be taken into the escape before it. The second
    // competitor has an escape sequence in the name and no altimeter.
    std::ofstream(sheet, std::ios::binary) << "\xEF\xBB\xBF"
                                              "competitor;name;club;altimeter\r\n"
                                              "7;Zofia Łęcka;\"AK; Śląsk\";4711\r\n"
                                              "12;Jan\x1b[2J;;\r\n";
    Result r = Run("roster " + Contest() + " --import " + sheet.string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Roster written, competitors: 2\n");

    r = Run("roster " + Contest());
    EXPECT_EQ(r.status, 0) << r.err;
    // The columns are padded to their widest cell and set two spaces apart: "competitor" is 10
    // characters wide, so the single digit 7 is followed by 11 spaces. The club shows without its
    // quotation marks, with the semicolon kept as text.
    EXPECT_NE(r.out.find("7           Zofia Łęcka  AK; Śląsk"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << "a name never acts on the terminal";

    r = Run("roster " + Contest() + " --json");
    const auto parsed = alt::ParseJson(r.out);
    ASSERT_TRUE(parsed) << r.out;
    // The altimeter comes out as a number, and the empty cell as null, so that a script can tell
    // "none assigned" from a real number.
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

// A Polish spreadsheet saved as Windows-1250 with Polish headers, one altimeter on two lines: read,
// and said so. A folder's roster is replaced only with --replace; the headings follow --lang.
TEST_F(CliContest, RosterReplacedOnlyWhenAskedAndInPolish) {
    // A small roster is put in place first, because the refusal below depends on the folder having
    // one already.
    const fs::path first = dir_ / "first.csv";
    std::ofstream(first, std::ios::binary) << "competitor,name\n1,Ala\n";
    ASSERT_EQ(Run("roster " + Contest() + " --import " + first.string()).status, 0);

    const fs::path sheet = dir_ / "lista.csv";
    // The bytes are Windows-1250: EA is ę, BF is ż and A3 is Ł. The second name is split into two
    // literals because the "c" after \xEA is a hex digit and would otherwise become part of the
    // escape. The Polish headings must be recognised too.
    std::ofstream(sheet, std::ios::binary) << "Numer;Imi\xEA i nazwisko;Dru\xBFyna;Altimetr\r\n"
                                              "7;Zofia \xA3\xEA"
                                              "cka;Polska;4711\r\n"
                                              "8;Jan Nowak;Polska;4711\r\n";
    // The sheet itself can be read, so the status of 1 comes from the existing roster alone. The
    // message has to name the way out, --replace, and nothing may be written.
    Result r = Run("--lang en roster " + Contest() + " --import " + sheet.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("has a roster already (roster.csv); nothing was changed. Add --replace"),
              std::string::npos)
        << r.err;
    EXPECT_NE(Run("roster " + Contest()).out.find("Ala"), std::string::npos) << "the old roster stays";

    r = Run("--lang en roster " + Contest() + " --import " + sheet.string() + " --replace");
    ASSERT_EQ(r.status, 0) << r.err;
    // The guess at the encoding is announced, since text in yet another encoding would be read
    // without an error but with wrong letters.
    EXPECT_NE(r.err.find("Warning: " + sheet.string() + ": the text is not UTF-8; read as Windows-1250"),
              std::string::npos)
        << r.err;
    // An altimeter handed to two competitors is a warning and not an error: the roster is written
    // with both lines, and the message gives both numbers and where they stand.
    EXPECT_NE(
        r.err.find("line 3: the altimeter 4711 is handed to several competitors: 7 (line 2), 8 (line 3)"),
        std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "Roster written, competitors: 2\n");

    r = Run("--lang pl roster " + Contest());
    EXPECT_EQ(r.status, 0) << r.err;
    // The heading line is compared whole, which works because each Polish heading here is at least
    // as wide as the cells under it, so no padding is added between the columns beyond the two
    // spaces.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "numer  imię i nazwisko  klub  kraj  klasa  drużyna  altimetr");
    EXPECT_NE(r.out.find("Zofia Łęcka"), std::string::npos) << r.out << "stored as UTF-8";
    // The warning about the shared altimeter comes back each time the stored roster is read, now
    // under the name roster.csv and in Polish. It is a property of the stored file and not just of
    // the import.
    EXPECT_NE(r.err.find("Uwaga: roster.csv, wiersz 3: wysokościomierz 4711 przydzielono kilku zawodnikom"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(Run("--lang pl roster " + Contest() + " --replace").status, 2)
        << "--replace goes with --import";

    // A flight is needed so that the table and the ranking have a row to print under their
    // headings. With no classes set up, the ranking goes under the heading for competitors without
    // a class.
    ASSERT_EQ(Run("read --simulator --contest " + Contest() + " --round 1").status, 0);
    r = Run("--lang pl table " + Contest());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Runda  Zawodnik"), std::string::npos) << r.out;
    r = Run("--lang pl table " + Contest() + " --ranking");
    EXPECT_NE(r.out.find("Miejsce"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Bez klasy"), std::string::npos) << r.out;
    r = Run("--lang en table " + Contest() + " --ranking");
    EXPECT_NE(r.out.find("Place  Competitor"), std::string::npos) << r.out;
}

} // namespace

namespace {

// A contest with a roster, two classes and teams, as a judge sets it up: the rows carry the names and
// flags, the ranking goes class by class, and the teams add their best members.
TEST_F(CliContest, ClassesTeamsAndTheRosterInTheTable) {
    // The flights are read before the roster and the contest file exist. Names, classes and the
    // mismatch flag must therefore come from joining the files when the table is made, not from
    // what was stored at the read.
    for (const char* profile : {"default", "bmp280", "bmp388"}) {
        const Result r =
            Run(std::string("read --simulator=") + profile + " --contest " + Contest() + " --round 1");
        ASSERT_EQ(r.status, 0) << r.err;
    }
    // Competitor 103 is given altimeter 9, which is not the one that recorded the flight, to bring
    // out the flag. 104 has neither a team nor an altimeter, which must lead to no team row.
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
    // The mismatch is a remark for the judge and does not take the flight out: 103 still leads its
    // class in the ranking below.
    EXPECT_EQ(rows->at(1).at("flags"), alt::Json::array({"altimeter_mismatch"}));

    r = Run("table " + Contest() + " --ranking --json");
    ASSERT_EQ(r.status, 0) << r.err;
    auto ranking = alt::ParseJson(r.out);
    // Three standings come out class after class, with the places starting again at 1 in each. 103
    // and 101 fill S1B, so index 2 is the first of TGT.
    ASSERT_TRUE(ranking && ranking->size() == 3u) << r.out;
    EXPECT_EQ(ranking->at(0).at("class"), "S1B");
    EXPECT_EQ(ranking->at(0).at("competitor"), 103);
    EXPECT_EQ(ranking->at(0).at("place"), 1);
    EXPECT_EQ(ranking->at(2).at("class"), "TGT");
    EXPECT_EQ(ranking->at(2).at("place"), 1);
    // In a target class the score is the distance, so lower is better: a flight of 320 m against
    // the target of 300 m scores 20, a whole number because the class sets "decimals" to 0.
    EXPECT_EQ(ranking->at(2).at("score"), 20) << "320 m against a 300 m target";

    r = Run("table " + Contest() + " --teams --json");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto teams = alt::ParseJson(r.out);
    // PL is the one team in the roster, and the empty team of 104 does not make another. The
    // members are listed best first, in the order of their places: 103 before 101.
    ASSERT_TRUE(teams && teams->size() == 1u) << r.out;
    EXPECT_EQ(teams->at(0).at("team"), "PL");
    EXPECT_EQ(teams->at(0).at("members"), alt::Json::array({103, 101}));

    r = Run("table " + Contest() + " --ranking --class TGT");
    EXPECT_NE(r.out.find("Class TGT (target: distance to the target [m], lower is better"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("S1B"), std::string::npos) << r.out;

    // A hand edit that breaks a class is named; the rest of the contest still ranks.
    std::ofstream(fs::path(Contest()) / "contest.json")
        << R"({"format": "altimetr-contest", "version": 1, "name": "P", "classes": [{"id": "S1B", "rule": "x"}]})";
    r = Run("table " + Contest() + " --ranking");
    // A class with an unknown rule is reported on stderr while the status stays 0, so one slip in
    // a hand-edited file does not cost the judge the whole ranking.
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("contest.json: class 1 (S1B): unknown rule"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("Zofia Łęcka"), std::string::npos) << r.out;
}

} // namespace

// The judge's changes from the command line: statuses, corrections, acceptance of an altered file and
// manual results, each shown by `table`; every refusal in words and with its exit status.
std::string FileText(const std::string& path) {
    // A file that cannot be opened gives an empty string and no error, because reading from an
    // unopened stream ends at once. The strace test depends on this when it asks whether a log was
    // written.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fixture for commands that change a contest adds three helpers: one runs the program, one
// reads a flight in, and one gives the table as the program itself reports it after a change.
// Checking through the table covers both the writing and the reading back.
class CliJudge : public CliContest {
  protected:
    // The arguments go over as separate words, so a reason may contain spaces, a line break or
    // nothing but a blank and still arrive as one argument.
    Result RunWords(const std::vector<std::string>& words) {
        return alt::testing::RunProgram(ALTIMETR_CLI, words, alt::testing::CliRun(dir_.string()));
    }
    // The rows of `table --json`, by file name (manual results under "manual <competitor>").
    std::map<std::string, alt::Json> TableRows() {
        const Result r = Run("table " + Contest() + " --json");
        EXPECT_EQ(r.status, 0) << r.err;
        std::map<std::string, alt::Json> rows;
        const auto list = alt::ParseJson(r.out);
        EXPECT_TRUE(list && list->is_array()) << r.out;
        // The expectation above only records a failure; a function that returns a value cannot use
        // the fatal ASSERT form. This return keeps the loop from using a list that was not parsed.
        if (!list) return rows;
        for (const alt::Json& row : *list) {
            // The void key says exactly what the status says.
            EXPECT_EQ(row.at("void").get<bool>(), row.at("status") == "void") << row.dump();
            const std::string file = row.at("file").get<std::string>();
            // A manual result has no file, so its key is made from the competitor's number alone.
            // Two manual results of one competitor in different rounds would share a key and the
            // later row would win, so tests using this map give each competitor at most one manual
            // result at a time.
            rows[file.empty() ? "manual " + std::to_string(row.at("competitor").get<int>()) : file] = row;
        }
        return rows;
    }
    // Reads one simulated altimeter into a round and returns the full path of the file that holds
    // the flight, as reported by the command. If the output cannot be parsed the result is an
    // empty string, beside the recorded failure.
    std::string ReadInto(const std::string& profile, int round) {
        const Result r = Run("read --simulator=" + profile + " --contest " + Contest() + " --round " +
                             std::to_string(round) + " --json");
        EXPECT_EQ(r.status, 0) << r.err;
        const auto row = alt::ParseJson(r.out);
        return row ? (fs::path(Contest()) / row->at("file").get<std::string>()).string() : std::string();
    }
};

// A manual result is corrected by entering it again, which says what it replaced, and withdrawn with a
// reason; both stay in the file as withdrawn. A re-flight read from the command line says what it replaces.
TEST_F(CliJudge, ManualResultsReplacedAndWithdrawnAndReFlightsTold) {
    // The second add is for the same competitor and round and so takes the place of the first. The
    // message must quote the old value, 100.5 m, because the table will no longer show it.
    Result r = RunWords({"result", "add", Contest(), "--competitor", "5", "--round", "2", "--value", "100.5",
                         "--reason", "awaria"});
    ASSERT_EQ(r.status, 0) << r.err;
    r = RunWords({"--lang", "pl", "result", "add", Contest(), "--competitor", "5", "--round", "2", "--value",
                  "110", "--reason", "pomyłka w zapisie"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Zastąpiono wcześniejszy wynik wpisany ręcznie (zawodnik 5, runda 2: 100.5 m)"),
              std::string::npos)
        << r.err;
    auto rows = TableRows();
    ASSERT_EQ(rows.count("manual 5"), 1u);
    EXPECT_EQ(rows["manual 5"].at("value"), 110.0);
    EXPECT_EQ(rows.size(), 1u); // replaced, not listed twice

    struct Case {
        std::vector<std::string> words;
        int status;
        std::string said;
    };
    // The order matters. The first two removals must change nothing, one for a round without a
    // result and one without a reason, so that the third still finds the 110 m to withdraw. The
    // fourth repeats it and must find nothing left.
    const std::vector<Case> removals = {
        {{"result", "remove", Contest(), "--competitor", "5", "--round", "1", "--reason", "r"},
         1,
         "There is no manual result: competitor 5, round 1; nothing was changed."},
        {{"result", "remove", Contest(), "--competitor", "5", "--round", "2"}, 2, "Give the reason"},
        {{"result", "remove", Contest(), "--competitor", "5", "--round", "2", "--reason", "jury cofnęło"},
         0,
         "Withdrew the manual result (competitor 5, round 2: 110.0 m)"},
        {{"result", "remove", Contest(), "--competitor", "5", "--round", "2", "--reason", "again"},
         1,
         "There is no manual result"},
    };
    for (const Case& c : removals) {
        r = RunWords(c.words);
        EXPECT_EQ(r.status, c.status) << c.words.back() << r.err;
        // Even the successful withdrawal reports on stderr, so one check fits both the refusals
        // and the success.
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    EXPECT_TRUE(TableRows().empty());
    const auto file = alt::ParseJson(FileText(Contest() + "/manual-results.json"));
    ASSERT_TRUE(file);
    // The file keeps what the table no longer shows, oldest first. The 100.5 m carries the reason
    // given with the add that replaced it, and the 110 m carries the reason given with its
    // removal.
    ASSERT_EQ(file->at("withdrawn").size(), 2u);
    EXPECT_EQ(file->at("withdrawn")[0].at("withdrawn_reason"), "pomyłka w zapisie");
    EXPECT_EQ(file->at("withdrawn")[1].at("withdrawn_reason"), "jury cofnęło");
    EXPECT_EQ(file->at("withdrawn")[1].at("value_m"), 110.0);

    // A re-flight: competitor 111 (the "wild" altimeter) has a flight in round 2 already (another
    // flight's bytes), then that altimeter is read into round 2.
    std::string bytes = FileText(ReadInto("default", 1));
    // One flipped bit makes this a different flight. Bytes equal to those already in the folder
    // would be recognised as the same flight, as a repeated read is, and not added for competitor
    // 111.
    bytes[bytes.size() / 2] ^= 1;
    const auto earlier = alt::commands::AddFlightToContest(
        Contest(), 2, std::vector<uint8_t>(bytes.begin(), bytes.end()), 111, 2345, {2026, 6, 1, 12, 0, 0});
    ASSERT_EQ(earlier.added.outcome, AddOutcome::Added);
    // The wild altimeter belongs to competitor 111, who now has a flight in round 2. Nothing is
    // refused: the new read is stored, and the message names the earlier file so that the judge
    // knows which one stops counting.
    r = Run("read --simulator=wild --contest " + Contest() + " --round 2");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("Re-flight: this read replaces the earlier flight of competitor 111 in round 2: " +
                         earlier.added.file),
              std::string::npos)
        << r.err;
    // A first flight in a round replaces nothing and says nothing of it.
    r = Run("read --simulator=bmp280 --contest " + Contest() + " --round 2");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("Re-flight"), std::string::npos) << r.err;
}

// The two flights go through a judge's whole set of changes in sequence, and each step starts from
// the state the last one left: a confirmed old flight, a status followed by a correction, a manual
// result, then altered bytes and their acceptance. The long list of refusals at the end must leave
// that state as it was.
TEST_F(CliJudge, StatusesCorrectionsAcceptanceAndManualResults) {
    const std::string first = ReadInto("default", 1);
    // The altimeter said no new measurement: in, marked old, not counted until confirmed.
    const std::string old = ReadInto("old-flight", 2);
    auto rows = TableRows();
    const std::string oldName = fs::path(old).filename().string();
    EXPECT_EQ(rows[oldName].at("status"), "old");
    // The flight is in the table but has no value until a judge sets it to valid, so a stale
    // measurement cannot slip into the ranking unnoticed.
    EXPECT_TRUE(rows[oldName].at("value").is_null());

    Result r = RunWords({"flight", old, "--status", "valid", "--reason", "sędzia potwierdził", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    auto row = alt::ParseJson(r.out);
    ASSERT_TRUE(row) << r.out;
    EXPECT_EQ(row->at("status"), "valid");
    EXPECT_FALSE(row->at("value").is_null());

    r = RunWords({"flight", first, "--status", "no-data", "--reason", "bateria rozładowana"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("No data: bateria rozładowana"), std::string::npos) << r.out;
    // The correction comes after the status on purpose: the status no_data and its reason must
    // survive it. A change that rewrote the whole record instead of its own part would lose them.
    r = RunWords({"flight", first, "--competitor", "12", "--round", "3", "--reason", "pożyczony", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    row = alt::ParseJson(r.out);
    ASSERT_TRUE(row) << r.out;
    EXPECT_EQ(row->at("competitor"), 12);
    EXPECT_EQ(row->at("round"), 3);
    EXPECT_EQ(row->at("status"), "no_data");
    EXPECT_EQ(row->at("status_reason"), "bateria rozładowana");
    EXPECT_EQ(row->at("flags"), alt::Json::array({"corrected"}));

    r = RunWords({"result", "add", Contest(), "--competitor", "5", "--round", "1", "--value", "123.45",
                  "--reason", "decyzja jury"});
    ASSERT_EQ(r.status, 0) << r.err;
    rows = TableRows();
    ASSERT_TRUE(rows.count("manual 5"));
    EXPECT_EQ(rows["manual 5"].at("status"), "manual");
    EXPECT_EQ(rows["manual 5"].at("status_reason"), "decyzja jury");
    // The value is given to one decimal, so the 123.45 entered comes back as 123.5.
    EXPECT_EQ(rows["manual 5"].at("value"), 123.5);
    // The row is still found under the old file name although its round is now 3: a correction
    // changes what is recorded about the flight and does not rename the file.
    EXPECT_EQ(rows[fs::path(first).filename().string()].at("round"), 3);

    // Bytes changed after the read: altered and not counted until accepted.
    std::vector<char> bytes;
    {
        // The inner block closes this stream before the same file is opened for writing below.
        std::ifstream in(old, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A single bit in the middle of the file is enough to count as altered. The length stays the
    // same, so the change can be noticed only from the content.
    bytes[bytes.size() / 2] ^= 1;
    std::ofstream(old, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    rows = TableRows();
    EXPECT_EQ(rows[oldName].at("flags"), alt::Json::array({"altered"}));
    EXPECT_TRUE(rows[oldName].at("value").is_null());
    // While the file is altered, other changes are turned away with 1, so a status cannot be set
    // on bytes that nobody has looked at. Accepting comes first and needs a reason of its own.
    r = RunWords({"flight", old, "--status", "void", "--reason", "x"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("accept it first"), std::string::npos) << r.err;
    r = RunWords({"flight", old, "--accept", "--reason", "sprawdzone", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    row = alt::ParseJson(r.out);
    ASSERT_TRUE(row) << r.out;
    // Counted again, and the acceptance stays visible with its reason.
    EXPECT_EQ(row->at("flags"), alt::Json::array({"change_accepted"}));
    EXPECT_FALSE(row->at("value").is_null());
    r = RunWords({"table", Contest()});
    EXPECT_NE(r.out.find("sprawdzone"), std::string::npos) << r.out;

    struct Refusal {
        std::vector<std::string> words;
        int status;
        std::string said;
    };
    const std::string folderFile = (fs::path(Contest()) / "none.alt").string();
    // Status 2 marks words that are wrong in themselves and status 1 words that are right but meet
    // the wrong target, such as a folder given as a flight. Some entries sit right at a rule's
    // edge: a reason of 1001 bytes passes the limit of 1000 by one, a reason of one space counts
    // as none, and 1,5 with a decimal comma is not a number of metres.
    const std::vector<Refusal> refusals = {
        {{"flight", first, "--status", "void"}, 2, "Give the reason for the change"},
        {{"--lang", "pl", "flight", first, "--status", "void"}, 2, "Podaj powód zmiany"},
        {{"flight", first, "--status", "void", "--reason", " "}, 2, "Give the reason"},
        {{"flight", first, "--status", "void", "--reason", std::string(1001, 'x')}, 2, "at most 1000 bytes"},
        {{"flight", first, "--status", "void", "--reason", "a\nb"}, 2, "no control characters"},
        {{"flight", first, "--status", "old", "--reason", "r"}, 2, "--status takes valid, void or no-data"},
        {{"flight", first, "--competitor", "x1", "--round", "1", "--reason", "r"}, 2, "--competitor takes"},
        {{"flight", first, "--competitor", "1", "--round", "0", "--reason", "r"}, 2, "--round takes"},
        {{"flight", first, "--competitor", "1", "--reason", "r"}, 2, "go together"},
        {{"flight", first, "--accept", "--status", "void", "--reason", "r"}, 2, "One change at a time"},
        {{"flight", first, "--reason", "r"}, 2, "--reason goes with a change"},
        {{"flight", folderFile, "--status", "void", "--reason", "r"}, 1, "Not a flight file (*.alt)"},
        {{"flight", Contest(), "--status", "void", "--reason", "r"}, 1, "Not a flight file (*.alt)"},
        {{"flight", first, "--accept", "--reason", "r"}, 1, "nothing to accept"},
        {{"result", "add", Contest(), "--competitor", "5", "--round", "1", "--value", "1"},
         2,
         "Give the reason"},
        {{"result", "add", Contest(), "--competitor", "5", "--round", "1", "--value", "1,5", "--reason", "r"},
         2,
         "--value takes metres"},
        {{"result", "add", Contest(), "--competitor", "-5", "--round", "1", "--value", "1", "--reason", "r"},
         2,
         "--competitor takes"},
        {{"result", "add", Contest(), "--round", "1", "--value", "1", "--reason", "r"}, 2, "are needed"},
        {{"result", "remove", Contest()}, 2, "are needed"},
        {{"result", "drop", Contest()}, 2, "result add DIR or result remove DIR expected"},
        {{"result", "remove", Contest(), "--competitor", "5", "--round", "1", "--value", "1", "--reason",
          "r"},
         2,
         "takes no --value"},
        {{"result", "add", folderFile, "--competitor", "5", "--round", "1", "--value", "1", "--reason", "r"},
         1,
         "Not a folder: "},
    };
    // The record beside the first flight is kept as text and compared after the loop, so even a
    // refusal that merely rewrote it with a new time would show.
    const std::string sidecarBefore = FileText(first + ".json");
    for (const Refusal& refusal : refusals) {
        r = RunWords(refusal.words);
        EXPECT_EQ(r.status, refusal.status) << refusal.words.back() << r.err;
        EXPECT_NE(r.err.find(refusal.said), std::string::npos) << r.err;
    }
    EXPECT_EQ(FileText(first + ".json"), sidecarBefore);
    // Two flights and the one manual result of competitor 5: no refused add or remove changed the
    // number of rows.
    EXPECT_EQ(TableRows().size(), 3u);
}

// Separate processes, not just threads, compete for the same files here. Each change reads a file,
// alters it and writes it back, so without a lock on the folder one writer could overwrite what
// another had just written.
TEST_F(CliJudge, TwoWritersAtOnceLoseAndDoubleNothing) {
    const std::string flight = ReadInto("default", 1);
    // Two programs add manual results while two others change one flight's status and its correction.
    auto adding = [&](int from) {
        for (int i = from; i < from + 6; ++i)
            EXPECT_EQ(RunWords({"result", "add", Contest(), "--competitor", std::to_string(i), "--round", "2",
                                "--value", std::to_string(100 + i), "--reason", "r" + std::to_string(i)})
                          .status,
                      0);
    };
    // The status alternates and ends at i = 5, which is odd, so the last one is "void". The
    // expected end state is fixed, however the threads take their turns.
    auto marking = [&] {
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(
                RunWords({"flight", flight, "--status", i % 2 ? "void" : "no-data", "--reason", "s"}).status,
                0);
    };
    // The corrections go to the same flight as the statuses, which is where a lost update would
    // show. The last one gives competitor 50 + 5 = 55.
    auto correcting = [&] {
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(RunWords({"flight", flight, "--competitor", std::to_string(50 + i), "--round", "4",
                                "--reason", "c"})
                          .status,
                      0);
    };
    std::vector<std::thread> writers;
    writers.emplace_back(adding, 1);
    writers.emplace_back(adding, 11);
    writers.emplace_back(marking);
    writers.emplace_back(correcting);
    // The joins come before the table is read, so that the writing is finished, and before the
    // lambdas and the path they refer to go out of scope.
    for (std::thread& writer : writers)
        writer.join();

    const auto rows = TableRows();
    for (const int competitor : {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16})
        EXPECT_TRUE(rows.count("manual " + std::to_string(competitor))) << competitor;
    // Twelve manual results and the one flight make 13. The flight must show the last status and
    // the last correction together, each written by a different thread.
    EXPECT_EQ(rows.size(), 13u);
    const alt::Json& changed = rows.at(fs::path(flight).filename().string());
    EXPECT_EQ(changed.at("status"), "void");
    EXPECT_EQ(changed.at("competitor"), 55);
    EXPECT_EQ(changed.at("round"), 4);
}

namespace {

// A target class of a hand-written contest.json with one round missing, ranked as a judge works it out
// by hand, in every sheet the command line writes.
TEST_F(CliContest, ATargetClassShowsItsDistancesAndItsIncompleteSeries) {
    const fs::path folder = Contest();
    std::ofstream(folder / "roster.csv")
        << "competitor,name,class\n1,Adam Bąk,TGT\n2,Borys Cis,TGT\n3,Czesław Dąb,TGT\n4,Damian Eł,TGT\n"
           "5,Emil Fąfara,\n";
    // Writes the whole contest.json anew with the given setting for rounds not flown, so the same
    // results can be ranked under two different rules.
    auto rules = [&](const std::string& missing) {
        std::ofstream(folder / "contest.json", std::ios::trunc)
            << R"({"name": "Puchar", "classes": [{"id": "TGT", "rule": "target",
                  "targets": {"1": 200, "2": 200, "3": 200}, )" +
                   missing + "}]}";
    };
    rules(R"("missing": "last")");
    // The targets are 200 m in rounds 1 to 3. Competitor 1 is off by 40, 50 and 34.1, together
    // 124.1; competitor 2 by 200, 140 and 195.2, together 535.2; competitor 3 by 50 and 42.9,
    // together 92.9, with no round 3. Competitor 4 has no result, and 5 has one but no class.
    const std::vector<std::tuple<int, int, const char*>> results = {
        {1, 1, "160"}, {1, 2, "250"},   {1, 3, "234.1"}, {1, 4, "999"},   {2, 1, "400"},
        {2, 2, "60"},  {2, 3, "395.2"}, {3, 1, "250"},   {3, 2, "157.1"}, {5, 1, "300"}};
    for (const auto& [competitor, round, value] : results) {
        const Result r = Run("result add " + Contest() + " --competitor " + std::to_string(competitor) +
                             " --round " + std::to_string(round) + " --value " + value + " --reason sędzia");
        ASSERT_EQ(r.status, 0) << r.err;
    }

    Result r = Run("table " + Contest() + " --ranking --json");
    ASSERT_EQ(r.status, 0) << r.err;
    auto ranking = alt::ParseJson(r.out);
    // Five standings come from four competitors with results: number 4 is listed because the
    // roster names him.
    ASSERT_TRUE(ranking && ranking->size() == 5u) << r.out;
    std::map<int, alt::Json> of;
    for (const auto& place : *ranking)
        of[place.at("competitor").get<int>()] = place;
    // By the bare sum competitor 3 would win with 92.9 against 124.1 and 535.2. With "missing" set
    // to "last", an incomplete series goes behind the complete ones whatever its score, or leaving
    // out a round would pay off in a class where lower is better.
    EXPECT_EQ(of[1].at("place"), 1);
    EXPECT_EQ(of[2].at("place"), 2);
    EXPECT_EQ(of[3].at("place"), 3) << "short of a round: after every complete series";
    EXPECT_DOUBLE_EQ(of[3].at("score").get<double>(), 92.9);
    EXPECT_EQ(of[3].at("complete"), false);
    EXPECT_EQ(of[3].at("flown"), 2);
    EXPECT_EQ(of[3].at("counted"), 3);
    EXPECT_DOUBLE_EQ(of[3].at("distances").at("2").get<double>(), 42.9);
    EXPECT_EQ(of[3].at("distance_unit"), "m");
    EXPECT_EQ(of[1].at("complete"), true);
    EXPECT_EQ(of[1].at("no_target"), alt::Json::array({4})) << "round 4 flown, no target: said, not dropped";
    EXPECT_FALSE(of[1].at("distances").contains("4"));
    // The best flight of this class is the one nearest its target: round 3 with 34.1 m to go,
    // flown to 234.1 m. It is neither the 250 m of round 2 nor the 999 m of round 4, which has no
    // target.
    EXPECT_DOUBLE_EQ(of[1].at("best_m").get<double>(), 234.1) << "best_m is an altitude in every class";
    EXPECT_TRUE(of[4].at("place").is_null()) << "nothing counted: no place";
    EXPECT_FALSE(of[5].contains("distances")) << "no class, no target";

    // The row of a round without a target says so.
    r = Run("table " + Contest() + " --round 4 --json");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = alt::ParseJson(r.out);
    ASSERT_TRUE(rows && rows->size() == 1u) << r.out;
    EXPECT_EQ(rows->at(0).at("flags"), alt::Json::array({"no_target"}));

    r = Run("table " + Contest() + " --ranking --csv");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(",complete,series,distance_unit,no_target,round_1_distance,"), std::string::npos)
        << r.out;
    // This is the end of competitor 3's row: not complete, two rounds of three, metres, no round
    // without a target, then the distances of rounds 1 and 2 and an empty cell for the round that
    // was not flown.
    EXPECT_NE(r.out.find(",false,2/3,m,,50.0,42.9,,\r\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\r\n,4,"), std::string::npos) << "competitor 4 without a place\n" << r.out;

    r = Run("table " + Contest() + " --ranking");
    EXPECT_NE(r.out.find("92.9 2/3"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("157.1 (42.9)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("999.0 (no target)"), std::string::npos) << r.out;
    // A competitor without a place keeps a line in the sheet, with a dash where the place would
    // be.
    EXPECT_NE(r.out.find("    —           4  Damian Eł  "), std::string::npos) << r.out;

    // One round of the class: by the distance to its target, not by the altitude.
    r = Run("table " + Contest() + " --ranking --round 1 --class TGT --json");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto round = alt::ParseJson(r.out);
    ASSERT_TRUE(round && round->size() == 3u) << r.out;
    EXPECT_EQ(round->at(0).at("competitor"), 1);
    EXPECT_DOUBLE_EQ(round->at(0).at("distance").get<double>(), 40.0);
    EXPECT_EQ(round->at(1).at("competitor"), 3);
    EXPECT_EQ(round->at(2).at("competitor"), 2);
    r = Run("table " + Contest() + " --ranking --round 4 --class TGT");
    EXPECT_NE(r.out.find("no target"), std::string::npos) << r.out;

    // The page carries the hand-written name, the rule and the marks.
    ASSERT_EQ(Run("publish " + Contest()).status, 0);
    std::ifstream page(folder / "results.html");
    const std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    EXPECT_NE(html.find("<h1>Puchar</h1>"), std::string::npos);
    EXPECT_NE(html.find("distance to the target [m], lower is better"), std::string::npos);
    EXPECT_NE(html.find("92.9 <span class=\"mark\">2/3</span>"), std::string::npos);
    EXPECT_NE(html.find("157.1 (42.9 m)"), std::string::npos);
    EXPECT_NE(html.find("<h2>No class</h2>"), std::string::npos);

    // A penalty of 100 m for the missing round: 192.9 puts competitor 3 second.
    rules(R"("missing": "penalty", "missing_penalty": 100)");
    r = Run("table " + Contest() + " --ranking --json --class TGT");
    ASSERT_EQ(r.status, 0) << r.err;
    ranking = alt::ParseJson(r.out);
    ASSERT_TRUE(ranking) << r.out;
    EXPECT_EQ(ranking->at(1).at("competitor"), 3);
    EXPECT_DOUBLE_EQ(ranking->at(1).at("score").get<double>(), 192.9);
    EXPECT_EQ(ranking->at(1).at("complete"), false);
}

// Twelve rounds over two days in a class that drops its worst round and ends a tie with a fly-off, worked
// out by hand: 1 and 2 each flew eleven 100s and one 40 (2 missed nothing, 1 nothing either), so both have
// 1100 and tie all through; 2 wins the fly-off (130 to 120). 3 flew one 500: eleven rounds of 0, one dropped.
// Day 1 (rounds 1-6): 3 leads on its best round, 1 beats 2 whose 40 falls on that day; day 2: 2 beats 1,
// and 3, who flew nothing then, has no place.
TEST_F(CliContest, ADropClassOverTwoDaysEndsItsTieWithAFlyoff) {
    const fs::path folder = Contest();
    std::ofstream(folder / "roster.csv")
        << "competitor,name,class\n1,Adam Bąk,F\n2,Borys Cis,F\n3,Czesław Dąb,F\n";
    // Round 13 is the fly-off and belongs to neither day, so it may not count as an ordinary round
    // of the class.
    std::ofstream(folder / "contest.json")
        << R"({"name": "Liga", "classes": [{"id": "F", "rule": "drop", "drop": 1, "flyoff": [13]}],
              "days": {"1": [1, 2, 3, 4, 5, 6], "2": [7, 8, 9, 10, 11, 12]}})";
    // The fly-off results and the single flight of competitor 3 are listed here; the loop below
    // adds rounds 1 to 12 for the other two. The one weak round falls in round 12 for competitor 1
    // and in round 3 for competitor 2, which puts them on different days.
    std::vector<std::tuple<int, int, std::string>> results = {{1, 13, "120"}, {2, 13, "130"}, {3, 1, "500"}};
    for (int round = 1; round <= 12; ++round) {
        results.emplace_back(1, round, round == 12 ? "40" : "100");
        results.emplace_back(2, round, round == 3 ? "40" : "100");
    }
    for (const auto& [competitor, round, value] : results) {
        const Result r = Run("result add " + Contest() + " --competitor " + std::to_string(competitor) +
                             " --round " + std::to_string(round) + " --value " + value + " --reason sędzia");
        ASSERT_EQ(r.status, 0) << r.err;
    }
    // "competitor:place:score" of each standing, in order.
    auto sheet = [&](const std::string& options) {
        const Result r = Run("table " + Contest() + " --ranking --json" + options);
        EXPECT_EQ(r.status, 0) << r.err;
        const auto ranking = alt::ParseJson(r.out);
        std::string text;
        for (const auto& place : ranking.value_or(alt::Json::array()))
            text += std::to_string(place.at("competitor").get<int>()) + ":" +
                    (place.at("place").is_null() ? "-" : std::to_string(place.at("place").get<int>())) + ":" +
                    (place.at("score").is_null() ? "-" : alt::DumpJson(place.at("score"))) + " ";
        return text;
    };
    EXPECT_EQ(sheet(""), "2:1:1100 1:2:1100 3:3:500 ");
    // The worst round is dropped within each day, so all three have 500 on day 1: competitor 3
    // from one flight, 1 from five of six 100s, and 2 after dropping the 40. The tie goes by the
    // better rounds and not by the fly-off, which competitor 2 won.
    EXPECT_EQ(sheet(" --day 1"), "3:1:500 1:2:500 2:3:500 ");
    EXPECT_EQ(sheet(" --day 2"), "2:1:500 1:2:500 3:-:- ");

    const auto whole = alt::ParseJson(Run("table " + Contest() + " --ranking --json").out);
    ASSERT_TRUE(whole && whole->size() == 3u);
    // The fly-off result stands apart from the score: both leaders keep 1100, and the 130 m shows
    // why one of them is first.
    EXPECT_EQ(whole->at(0).at("flyoff"), alt::Json::parse(R"({"13": 130.0})"));
    EXPECT_EQ(whole->at(2).at("flyoff"), alt::Json::object()) << "3 did not fly off";

    const Result noDay = Run("table " + Contest() + " --ranking --day 3");
    EXPECT_NE(noDay.status, 0);
    EXPECT_NE(noDay.err.find("no day 3"), std::string::npos) << noDay.err;
}

// The judge's penalties from the command line: on a read flight and on a competitor's total, shown in
// every sheet beside what they change, withdrawn with a reason; what does not go together is refused.
TEST_F(CliContest, PenaltiesAndBonusesFromTheCommandLine) {
    Result r = Run("read --simulator=default --contest " + Contest() + " --round 1 --json");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto row = alt::ParseJson(r.out);
    ASSERT_TRUE(row) << r.out;
    const std::string file = row->at("file").get<std::string>();
    const int competitor = row->at("competitor").get<int>();
    const std::string who = " --competitor " + std::to_string(competitor);

    // A penalty aimed at a file belongs to that flight, while a bonus aimed at a competitor
    // belongs to the total. The two are set together to show that zeroing the flight does not
    // swallow the bonus.
    ASSERT_EQ(Run("penalty add " + Contest() + " --file " + file + " --kind zero --reason poza-polem").status,
              0);
    ASSERT_EQ(Run("bonus add " + Contest() + who + " --points 40 --reason static").status, 0);
    r = Run("table " + Contest() + " --ranking --json");
    ASSERT_EQ(r.status, 0) << r.err;
    auto ranking = alt::ParseJson(r.out);
    ASSERT_TRUE(ranking && ranking->size() == 1u) << r.out;
    EXPECT_DOUBLE_EQ(ranking->at(0).at("score").get<double>(), 40.0) << "the zeroed flight and the bonus";
    // The entry for the flight names its round, and the entry for the total has null there. That
    // is how a reader of the JSON tells the two kinds apart.
    EXPECT_EQ(ranking->at(0).at("penalties"), alt::Json::parse(R"([
        {"kind": "zero", "amount": 0.0, "reason": "poza-polem", "round": 1},
        {"kind": "bonus", "amount": 40.0, "reason": "static", "round": null}])"));
    r = Run("table " + Contest() + " --json");
    EXPECT_EQ(alt::ParseJson(r.out)->at(0).at("penalties").at(0).at("kind"), "zero") << r.out;
    EXPECT_NE(Run("table " + Contest() + " --ranking").out.find("0.0 [zero]"), std::string::npos);
    EXPECT_NE(
        Run("table " + Contest() + " --ranking --csv").out.find("R1 zero (poza-polem); bonus 40 (static)"),
        std::string::npos);

    // A withdrawal names the same target as the entry did, a file or a competitor, and needs no
    // kind or amount. Doing it twice fails with 1, so a script notices that there was nothing to
    // withdraw.
    ASSERT_EQ(Run("penalty remove " + Contest() + " --file " + file + " --reason pomyłka").status, 0);
    ASSERT_EQ(Run("bonus remove " + Contest() + who + " --reason pomyłka").status, 0);
    EXPECT_EQ(Run("bonus remove " + Contest() + who + " --reason pomyłka").status, 1)
        << "nothing left to withdraw";
    ranking = alt::ParseJson(Run("table " + Contest() + " --ranking --json").out);
    ASSERT_TRUE(ranking);
    EXPECT_EQ(ranking->at(0).at("penalties"), alt::Json::array());
    // With the penalty gone the flight counts again, so the score rises above the 40 that the
    // bonus alone had given.
    EXPECT_GT(ranking->at(0).at("score").get<double>(), 40.0);

    // The file is taken down after the withdrawals and before the refusals, so the comparison at
    // the end covers the refusals alone.
    const std::string before = [&] {
        std::ifstream in(fs::path(Contest()) / "penalties.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // Each command breaks one rule: an unknown kind, a negative amount, more than 100 percent, an
    // amount out of range, an amount with "zero", which takes none, a file together with a
    // competitor, a percentage of a total, no reason, and a negative bonus.
    for (const std::string& bad : {
             "penalty add " + Contest() + " --file " + file + " --kind fine --amount 3 --reason x",
             "penalty add " + Contest() + " --file " + file + " --kind metres --amount -3 --reason x",
             "penalty add " + Contest() + " --file " + file + " --kind percent --amount 150 --reason x",
             "penalty add " + Contest() + " --file " + file + " --kind metres --amount 1e9 --reason x",
             "penalty add " + Contest() + " --file " + file + " --kind zero --amount 3 --reason x",
             "penalty add " + Contest() + " --file " + file + who + " --kind points --amount 3 --reason x",
             "penalty add " + Contest() + who + " --kind percent --amount 3 --reason x",
             "penalty add " + Contest() + " --file " + file + " --kind metres --amount 3",
             "bonus add " + Contest() + who + " --points -1 --reason x",
         })
        EXPECT_EQ(Run(bad).status, 2) << bad;
    // The name points outside the contest folder. The words are in order, so the status is 1 and
    // not 2, and the flight counts as not found in this contest.
    r = Run("penalty add " + Contest() + " --file ../R1_Z001.alt --kind zero --reason x");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no such flight file"), std::string::npos) << r.err;
    std::ifstream after(fs::path(Contest()) / "penalties.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), before)
        << "nothing written by a refusal";
}

// A contest made and its rules set from the command line, refused as the classes dialog refuses them.
TEST_F(CliContest, AContestMadeAndItsRulesSetFromTheCommandLine) {
    const fs::path folder = dir_ / "liga";
    ASSERT_EQ(Run("contest new " + folder.string() + " --name Liga").status, 0);
    const fs::path rules = dir_ / "rules.json";
    // Replaces the rules file with the given text; the temporary stream closes within the call, so
    // the program run next sees the whole of it.
    auto rulesFile = [&](const std::string& text) { std::ofstream(rules, std::ios::trunc) << text; };
    // The file has a name of its own on purpose: the command takes over the classes, teams and
    // days and must leave the name given at "contest new" alone.
    rulesFile(R"({"name": "ignored", "classes": [{"id": "F1", "rule": "drop", "drop": 1, "flyoff": [13]}],
                 "teams": {"size": 2}, "days": {"1": [1, 2, 3], "2": [4, 5, 6]}})");
    Result r = Run("contest rules " + folder.string() + " --from " + rules.string());
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(folder / "contest.json");
    const auto contest = alt::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(contest);
    EXPECT_EQ(contest->at("name"), "Liga") << "the rules file's other keys are not the rules'";
    EXPECT_EQ(contest->at("classes").at(0).at("rule"), "drop");
    EXPECT_EQ(contest->at("classes").at(0).at("flyoff"), alt::Json::array({13}));
    EXPECT_EQ(contest->at("days").at("2"), alt::Json::array({4, 5, 6}));

    // The accepted contest is kept as parsed and dumped text, and each refusal below is compared
    // with it in the same form, so differences in layout do not matter but a changed value does.
    const std::string before = alt::DumpJson(*contest);
    struct Case {
        std::string text;
        const char* says;
    };
    // Each text fails for one reason, and the message must name the place: the class by number and
    // id, or the key. In the second case round 2 is both a fly-off and a round of day 1, so it
    // would count twice.
    for (const Case& c : {
             Case{R"({"classes": [{"id": "A", "rule": "fastest"}]})", "class 1 (A): unknown rule"},
             Case{R"({"classes": [{"id": "A", "flyoff": [2]}], "days": {"1": [1, 2]}})",
                  "a fly-off round is also a normal round of day 1: 2"},
             Case{R"({"classes": [{"id": "A", "rule": "drop", "drop": -3}]})", "\"drop\" must be a number"},
             Case{R"({"teams": {"size": 1e9}})", "\"teams\" must have a \"size\" from 1 to 20"},
             Case{"[1, 2]", "the rules file cannot be read"},
         }) {
        rulesFile(c.text);
        r = Run("contest rules " + folder.string() + " --from " + rules.string());
        EXPECT_EQ(r.status, 1) << c.text;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        std::ifstream again(folder / "contest.json");
        EXPECT_EQ(alt::DumpJson(*alt::ParseJson(std::string(std::istreambuf_iterator<char>(again), {}))),
                  before)
            << "nothing written: " << c.text;
    }
    // Setting rules does not create a contest: a folder that is not there gives 1. A new contest
    // without a name is wrong usage and gives 2.
    EXPECT_EQ(Run("contest rules " + (dir_ / "nothing").string() + " --from " + rules.string()).status, 1);
    EXPECT_EQ(Run("contest new " + folder.string()).status, 2) << "a contest needs its name";
}

// A season of three contests worked out by hand (25, 20, 16 points for places 1 to 3, the best two
// contests count): Jan Kowalski (licence L1, written "Kowalski Jan" in the second contest) wins 1, 2 and 1:
// 50; Ewa Nowak 2, 1, 3: 45; Piotr Zając, who missed the second, 3 and 2: 36. By name and club the two
// ways of writing Jan are not merged, and both are named.
TEST_F(CliContest, ASeasonOfThreeContests) {
    const std::vector<std::pair<std::string, std::string>> contests = {
        {"a", "1,Jan Kowalski,AK,S1B,L1\n2,Ewa Nowak,BK,S1B,L2\n3,Piotr Zając,AK,S1B,L3\n"},
        {"b", "1,Kowalski Jan,AK,S1B,L1\n2,Ewa Nowak,BK,S1B,L2\n"},
        {"c", "1,Jan Kowalski,AK,S1B,L1\n2,Ewa Nowak,BK,S1B,L2\n3,Piotr Zając,AK,S1B,L3\n"}};
    // The one round of each contest settles its places by altitude. Contest b puts Ewa first with
    // 310 to 290, and c puts Piotr second with 350 and Ewa third with 100.
    const std::map<std::string, std::vector<std::pair<int, const char*>>> results = {
        {"a", {{1, "300"}, {2, "280"}, {3, "250"}}},
        {"b", {{2, "310"}, {1, "290"}}},
        {"c", {{1, "400"}, {3, "350"}, {2, "100"}}}};
    for (const auto& [dir, roster] : contests) {
        const fs::path folder = dir_ / dir;
        ASSERT_EQ(Run("contest new " + folder.string() + " --name " + dir).status, 0);
        std::ofstream(folder / "roster.csv") << "competitor,name,club,class,licence\n" << roster;
        for (const auto& [competitor, value] : results.at(dir))
            ASSERT_EQ(Run("result add " + folder.string() + " --competitor " + std::to_string(competitor) +
                          " --round 1 --value " + value + " --reason sędzia")
                          .status,
                      0);
    }
    const fs::path season = dir_ / "season.json";
    // Writes the season with the given way of telling people apart and returns the ranking as
    // JSON, or an empty array when it cannot be parsed. Contests that are not signed off still
    // count, with a warning on stderr.
    auto standings = [&](const std::string& match) {
        std::ofstream(season, std::ios::trunc)
            << R"({"name": "Liga", "contests": ["a", "b", "c"], "match": ")" << match
            << R"(", "points": [25, 20, 16], "best": 2})";
        const Result r = Run("season " + season.string() + " --json");
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("Provisional: the contest is not signed off: a"), std::string::npos) << r.err;
        return alt::ParseJson(r.out).value_or(alt::Json::array());
    };
    const alt::Json byLicence = standings("licence");
    ASSERT_EQ(byLicence.size(), 1u) << byLicence;
    const alt::Json& s1b = byLicence.at(0);
    EXPECT_EQ(s1b.at("class"), "S1B");
    std::string sheet;
    for (const auto& s : s1b.at("standings"))
        sheet += std::to_string(s.at("place").get<int>()) + ":" + s.at("licence").get<std::string>() + ":" +
                 alt::DumpJson(s.at("points")) + " ";
    // With 25, 20 and 16 points and the best two counting, L1 has 25 + 25 and drops a 20, L2 has
    // 25 + 20 and drops a 16, and L3 has 16 + 20 with nothing to drop.
    EXPECT_EQ(sheet, "1:L1:50 2:L2:45 3:L3:36 ");
    // The second place in b was dropped from Jan's sum, yet the contest is still listed with its
    // points, so the sheet shows what was flown as well as what counted.
    EXPECT_EQ(s1b.at("standings").at(0).at("contests").at("b"),
              alt::Json::parse(R"({"place": 2, "points": 20.0})"));
    EXPECT_FALSE(s1b.at("standings").at(2).at("contests").contains("b")) << "Piotr missed the second contest";
    EXPECT_TRUE(s1b.at("unmatched").empty()) << s1b.at("unmatched");
    EXPECT_EQ(s1b.at("provisional"), alt::Json::parse(R"(["a", "b", "c"])"));

    const alt::Json byName = standings("name_club");
    ASSERT_EQ(byName.size(), 1u);
    // With the licences left aside, Jan's result in contest b becomes a person of its own, which
    // makes four standings. His 50 points stay, because his two wins were entered under the other
    // spelling.
    EXPECT_EQ(byName.at(0).at("standings").size(), 4u) << "Kowalski Jan stands apart";
    EXPECT_EQ(byName.at(0).at("standings").at(0).at("points"), 50.0);
    ASSERT_EQ(byName.at(0).at("unmatched").size(), 2u) << byName.at(0).at("unmatched");
    EXPECT_NE(byName.at(0)
                  .at("unmatched")
                  .at(1)
                  .at("why")
                  .get<std::string>()
                  .find("may be the same person as Jan Kowalski"),
              std::string::npos);
    // The season file still asks for name_club, so the pair of columns for contest b is empty in
    // Jan Kowalski's row: a win worth 25, nothing, and a win worth 25.
    EXPECT_NE(
        Run("season " + season.string() + " --csv").out.find("S1B,1,Jan Kowalski,AK,L1,50,1,25,,,1,25\r\n"),
        std::string::npos);

    fs::create_directories(dir_ / "empty");
    struct Case {
        const char* text;
        const char* says;
    };
    // The entries fail on the season file itself or on the folders it names. "./a" is caught as
    // the folder "a" in another spelling, which a comparison of the texts would let through and so
    // count one contest twice. The folder "empty" exists but holds no contest.
    for (const Case& c : {
             Case{R"({"contests": ["a", "b", "a"]})", "a folder listed twice: a"},
             Case{R"({"contests": ["a", "./a"]})", "the same folder listed twice: ./a"},
             Case{R"({"contests": ["a", "empty"]})", "not a contest folder: empty"},
             Case{R"({"contests": ["a"], "match": "email"})",
                  "\"match\" must be \"licence\" or \"name_club\""},
             Case{R"({"contests": ["a"], "points": [25, -1]})", "\"points\" must be a list of numbers"},
             Case{R"({"contests": ["a"], "best": 0})", "\"best\" must be a number from 1 to 100"},
             Case{R"({"contests": []})", "\"contests\" must be a list of 1 to 100 folders"},
         }) {
        std::ofstream(season, std::ios::trunc) << c.text;
        const Result r = Run("season " + season.string() + " --json");
        EXPECT_EQ(r.status, 1) << c.text;
        EXPECT_NE(r.err.find(season.string() + ": " + c.says), std::string::npos) << r.err;
        // After an error stdout stays empty, so a script never takes half a ranking for a whole
        // one.
        EXPECT_TRUE(r.out.empty());
    }
}

} // namespace

// What cannot be used is said as what it is: which manual result cannot be read (and nothing written
// over it), a lock file that is no lock, which limit contest.json passed, a reason that is no UTF-8, a
// flight file without a sample.
// flight --status takes the status table's names of what a judge sets, with a hyphen for the underscore;
// the table's other statuses are the program's own.
TEST_F(CliJudge, FlightStatusWordsAreTheStatusTablesNames) {
    const std::string flight = ReadInto("default", 1);
    // The loop runs over the enum's own values, so a status added to the table later is tested
    // without a change here, and is expected to be refused unless it is named as settable below.
    for (const RowStatus status : alt::EnumValues<RowStatus, NameOf>()) {
        std::string word(NameOf(status));
        std::replace(word.begin(), word.end(), '_', '-');
        const bool settable =
            status == RowStatus::Valid || status == RowStatus::Void || status == RowStatus::NoData;
        const Result r = Run("flight " + flight + " --status " + word + " --reason sędzia");
        EXPECT_EQ(r.status, settable ? 0 : 2) << word << r.err;
        if (settable) {
            // The folder holds one flight, so the first row of the map is that flight. The table
            // shows the name with the underscore, while the command line takes the hyphen.
            EXPECT_EQ(TableRows().begin()->second.at("status"), NameOf(status)) << word;
        }
    }
    EXPECT_EQ(Run("flight " + flight + " --status no_data --reason x").status, 2) << "the hyphen is the word";
}

// One command reads contest.json and roster.csv once each and words their problems from that reading,
// in the language asked for. Counted with strace where it is installed and may trace.
TEST_F(CliJudge, OneCommandReadsTheSetupFilesOnce) {
    const std::string strace = "/usr/bin/strace";
    if (!fs::exists(strace)) GTEST_SKIP() << "no strace";
    ReadInto("default", 1);
    // Both files have one fault each, so the run must also word a problem with each of them.
    // Reading a file a second time just to phrase its message would show up in the count.
    std::ofstream(fs::path(Contest()) / "roster.csv", std::ios::binary)
        << "competitor,name\n101,Ala\nx,Ola\n";
    std::ofstream(fs::path(Contest()) / "contest.json", std::ios::binary | std::ios::trunc)
        << R"({"name": "Puchar", "classes": [{"id": "S1B"}, {"id": "T", "rule": "tgt"}]})";
    const std::string log = (dir_ / "opens.txt").string();
    for (const std::vector<std::string>& command : {std::vector<std::string>{"publish", Contest(), "-o", "-"},
                                                    {"table", Contest()},
                                                    {"table", Contest(), "--ranking", "--json"}}) {
        // -f follows child processes and threads too, so an open made outside the main one is
        // counted as well. The trace goes to a file, which leaves the program's own stderr clean
        // for the checks on its messages.
        std::vector<std::string> words{"-f",         "-qq",    "-e", "trace=open,openat", "-o", log,
                                       ALTIMETR_CLI, "--lang", "pl"};
        words.insert(words.end(), command.begin(), command.end());
        const Result r =
            alt::testing::RunProgram(strace, words, alt::testing::CliRun(dir_.string()).StoredLanguage());
        const std::string opens = FileText(log);
        // A failure with an empty log means that tracing itself was not allowed, which says
        // nothing about the program. If the log has entries, the program did start, and the
        // assertion below reports its failure.
        if (r.status != 0 && opens.empty()) GTEST_SKIP() << "strace may not trace here: " << r.err;
        ASSERT_EQ(r.status, 0) << command[0] << r.err;
        const auto count = [&](const std::string& name) {
            std::size_t n = 0;
            // The slash before the name and the quotation mark after it keep longer names, such as
            // one with a prefix or a further suffix, out of the count. Moving on by one after a
            // hit finds the next.
            for (std::size_t at = 0; (at = opens.find("/" + name + "\"", at)) != std::string::npos; ++at)
                ++n;
            return n;
        };
        EXPECT_EQ(count("contest.json"), 1u) << command[0] << "\n" << opens;
        EXPECT_EQ(count("roster.csv"), 1u) << command[0] << "\n" << opens;
        EXPECT_NE(r.err.find("roster.csv, wiersz 3: numer zawodnika nie jest liczbą od 1 do 999999: x"),
                  std::string::npos)
            << command[0] << r.err;
        EXPECT_NE(r.err.find("contest.json: klasa 2 (T): nieznana reguła (best, sum, drop, target): tgt"),
                  std::string::npos)
            << command[0] << r.err;
    }
}

TEST_F(CliJudge, WhatCannotBeUsedIsSaidAsWhatItIs) {
    const std::string flight = ReadInto("default", 1);
    ASSERT_EQ(Run("result add " + Contest() + " --competitor 5 --round 1 --value 100 --reason ok").status, 0);
    const fs::path manual = fs::path(Contest()) / "manual-results.json";
    std::string text = FileText(manual.string());
    // The added entry is good JSON with an impossible round 0, so the file as a whole can be
    // parsed and one entry is at fault. The message can then name entry 2 and its field.
    const std::string broken = text.insert(
        text.rfind(']'), R"(,{"competitor":7,"round":0,"value_m":1,"entered_at":"20260601-120000"})");
    std::ofstream(manual, std::ios::binary | std::ios::trunc) << broken;
    // The new result would be fine by itself. It is refused because writing the file back would
    // mean dropping or guessing at the entry that could not be read, so the file must stay as it
    // was, byte for byte.
    Result r = Run("result add " + Contest() + " --competitor 9 --round 1 --value 50 --reason jury");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("manual-results.json: entry 2 (round) cannot be read"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("Manual result added"), std::string::npos) << r.err;
    EXPECT_EQ(FileText(manual.string()), broken);
    // Commands that only read go on and warn, unlike the one that writes. The published page
    // carries the warning in its own text as well, for readers who never see stderr.
    for (const char* command : {"table ", "publish "}) {
        r = Run(command + Contest());
        EXPECT_NE(r.err.find("entry 2 (round) cannot be read"), std::string::npos) << command << r.err;
    }
    EXPECT_NE(Run("publish " + Contest() + " -o -").out.find("entry 2 (round) cannot be read"),
              std::string::npos);

    // A reason that is no UTF-8 is refused before anything is written.
    r = RunWords({"flight", flight, "--status", "void", "--reason", "falstart \xff"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--reason: the text is not valid UTF-8."), std::string::npos) << r.err;

    // A folder standing where the lock file goes: the lock file is named, not the file being changed.
    const std::string lock = (fs::path(Contest()) / ".altimetr-lock").string();
    // A folder can never be opened as a lock file, so the change must stop before it touches the
    // flight. The message has to give the lock's path, since the judge's own file is not at fault.
    fs::create_directory(lock);
    r = Run("flight " + flight + " --status void --reason falstart");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("The folder's lock file cannot be used"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(lock), std::string::npos) << r.err;
    std::ofstream(manual, std::ios::binary | std::ios::trunc) << text;
    r = Run("result add " + Contest() + " --competitor 9 --round 1 --value 50 --reason jury");
    EXPECT_NE(r.err.find("The folder's lock file cannot be used"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(lock), std::string::npos) << r.err;
    fs::remove(lock);

    // contest.json: which limit it passed.
    const fs::path contestFile = fs::path(Contest()) / "contest.json";
    // 100 nested arrays in 200 bytes pass the depth limit of 64 and stay far from the limits on
    // size and number of values, so just one message can apply.
    std::ofstream(contestFile, std::ios::binary | std::ios::trunc)
        << std::string(100, '[') + std::string(100, ']');
    EXPECT_NE(Run("table " + Contest()).err.find("contest.json: nested deeper than 64 levels"),
              std::string::npos);
    // Here 20,000 zeros in one flat array take about 40 KB: many values, but shallow and well
    // below the size tried next.
    std::string many = "{\"format\":\"altimetr-contest\",\"name\":\"x\",\"a\":[";
    for (int i = 0; i < 20000; ++i)
        many += i ? ",0" : "0";
    std::ofstream(contestFile, std::ios::binary | std::ios::trunc) << many + "]}";
    EXPECT_NE(Run("table " + Contest()).err.find("contest.json: too many values"), std::string::npos);
    // Spaces before an empty object make valid JSON with hardly a value in it, so the 300 KB of
    // length is the one thing to object to.
    std::ofstream(contestFile, std::ios::binary | std::ios::trunc) << std::string(300 * 1024, ' ') + "{}";
    EXPECT_NE(Run("table " + Contest()).err.find("contest.json: the file is too large"), std::string::npos);
    fs::remove(contestFile);

    // A header without a sample: a row of no measurement, never ranked; info says there are no samples.
    const std::string bytes = FileText(flight);
    // The name follows the pattern of the contest's own flight files and puts the number 77 in it,
    // which is the number the ranking is searched for below.
    const fs::path empty = fs::path(Contest()) / "R1_Z000077_S2345_20260601-120000.alt";
    // The first 100 bytes of a real flight keep its header and end before a sample, so the file is
    // recognised but holds no measurement.
    std::ofstream(empty, std::ios::binary) << bytes.substr(0, 100);
    r = Run("table " + Contest() + " --ranking --json");
    EXPECT_EQ(r.out.find("\"competitor\":77"), std::string::npos) << r.out;
    EXPECT_NE(Run("table " + Contest()).err.find(empty.filename().string() + ": No measurement"),
              std::string::npos);
    r = Run("info " + empty.string());
    EXPECT_NE(r.err.find(empty.string() + ": no samples"), std::string::npos) << r.err;
    // With no samples there is no minimum or maximum to show. The line must read "-", and a number
    // such as 10000.0 would pass for a measured altitude.
    EXPECT_EQ(r.out.find("10000.0"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Minimum:             -\n"), std::string::npos) << r.out;
}
