// The roster as spreadsheets write it, and what a judge's mistakes in it are told as.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "commands/setup_problem_texts.h"
#include "contest/roster.h"
#include "contest/roster_file.h"

namespace alt::contest {
namespace {

namespace fs = std::filesystem;

// Only the words of the problem, with no file name or line in front, so that a test can compare a
// whole message as well as look for a part of one.
std::string What(const RosterProblem& problem, Language language = Language::English) {
    return commands::RosterProblemWhat(problem, language);
}
std::string Text(const RosterProblem& problem) {
    return commands::RosterProblemText(problem, Language::English);
}

TEST(Roster, ReadsWhatSpreadsheetsWrite) {
    struct Case {
        const char* what;
        std::string text;
    };
    // The club holds both quotes and a comma on purpose. In a comma file the field must be quoted
    // with its quotes doubled; in a semicolon file it may stand bare, and there a quote inside the
    // field and a comma are plain characters.
    const RosterEntry zofia{7,   "Zofia Łęcka-Żółć", "Aeroklub \"Śląski\", Gliwice", "POL", "S1B", "Polska A",
                            4711};
    // An empty altimeter cell has to become no value, not serial number 0.
    const RosterEntry jan{12, "Jan Kowalski", "", "", "", "", std::nullopt};
    // All three texts must give the same two entries. On the way the second shows that an unknown
    // column (Notes) is passed over, a blank line is no competitor and spaces around a field are
    // dropped; in the third, Jan's line stops after two of seven fields and the rest read as
    // empty.
    for (const Case& c : {
             Case{"commas, LF",
                  "competitor,name,club,nation,class,team,altimeter\n"
                  "7,Zofia Łęcka-Żółć,\"Aeroklub \"\"Śląski\"\", Gliwice\",POL,S1B,Polska A,4711\n"
                  "12,Jan Kowalski,,,,,\n"},
             Case{"semicolons, CR LF, a byte-order mark, columns in another order and one of the sheet's own",
                  "\xEF\xBB\xBF"
                  "Name;Competitor;Notes;Club;Nation;Class;Team;Altimeter\r\n"
                  "Zofia Łęcka-Żółć;7;x;Aeroklub \"Śląski\", Gliwice;POL;S1B;Polska A;4711\r\n"
                  "\r\n"
                  " Jan Kowalski ; 12 ;;;;;;\r\n"},
             Case{"only the numbers needed, short lines",
                  "competitor;name;altimeter;club;nation;class;team\n"
                  "7;Zofia Łęcka-Żółć;4711;\"Aeroklub \"\"Śląski\"\", Gliwice\";POL;S1B;Polska A\n"
                  "12;Jan Kowalski\n"},
         }) {
        const RosterParse parse = ParseRoster(c.text);
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(parse.problems.empty()) << c.what << ": " << What(parse.problems.front());
        EXPECT_EQ(parse.roster.entries, (std::vector<RosterEntry>{zofia, jan})) << c.what;
    }
    // What the program writes reads back the same.
    const Roster roster{{zofia, jan}};
    // This holds only if the writer quotes Zofia's club again, doubling its quotes.
    EXPECT_EQ(ParseRoster(RosterText(roster)).roster, roster);
    // HolderOf goes by altimeter and Find by competitor number. Both answer with a pointer into
    // the roster's own entries, compared here by address, so the pointer is good only while those
    // entries stay in place. No match is a null pointer.
    EXPECT_EQ(roster.HolderOf(4711), &roster.entries[0]);
    EXPECT_EQ(roster.Find(12), &roster.entries[1]);
    EXPECT_EQ(roster.Find(13), nullptr);
}

TEST(Roster, NamesEachBadLine) {
    struct Case {
        std::string text;
        int line;
        const char* says;
    };
    // Classes are checked only against a list the caller hands in. With this one F1A is refused
    // and S1B passes; the tests that parse without a list have S1B accepted as it stands.
    const std::vector<std::string> classes = {"S1B", "S6A"};
    for (const Case& c : {
             Case{"name,club\nJan,X\n", 1, "no header row with the column competitor"},
             Case{"", 0, "no header row"},
             Case{"competitor,name\n1,A\n2,B\n1,C\n", 4, "the competitor number is already on line 2"},
             Case{"competitor,name\n1,A\nx,B\n", 3, "not a number from 1 to 999999: x"},
             Case{"competitor,name\n0,A\n", 2, "not a number from 1 to 999999: 0"},
             Case{"competitor,name\n1,A\n,B\n", 3, "not a number from 1 to 999999: "},
             Case{"competitor,class\n1,S1B\n2,F1A\n", 3, "unknown class: F1A"},
             Case{"competitor,altimeter\n1,12a\n", 2, "serial number is not a number: 12a"},
             Case{"competitor,name\n1,A,extra\n", 2, "more fields than the header has columns"},
             Case{"competitor,name\n1,\"A\n2,B\n", 2, "a quote is not closed"},
             Case{"competitor,name\n1,\"A\"B\n", 2, "text after a closing quote"},
             Case{"competitor,name,name\n1,A,B\n", 1, "a column appears twice in the header: name"},
             Case{"competitor,name\n1,\x81\n", 0, "the text is not UTF-8 and not Windows-1250"},
             Case{"competitor,name\n1," + std::string(201, 'a') + "\n", 2, "longer than 200 characters"},
             // A UTF-8 file with one bad line: overlong, a surrogate, past U+10FFFF, cut short.
             Case{"competitor,name\n1,Zo\xC5\xBC\n2,\xC0\xAF\n", 3, "the line is not valid UTF-8"},
             Case{"competitor,name\n1,\xC5\x81\n2,\xED\xA0\x80\n", 3, "the line is not valid UTF-8"},
             Case{"competitor,name\n1,\xF4\x90\x80\x80\n2,\xC5\x81\n", 2, "the line is not valid UTF-8"},
             Case{"competitor,name\n1,\xC5\x81\n2,\xE2\x82\n", 3, "the line is not valid UTF-8"},
         }) {
        const RosterParse parse = ParseRoster(c.text, &classes);
        ASSERT_FALSE(parse.problems.empty()) << c.text;
        // Only the first problem is compared, so a case does not say how many others its text may
        // give.
        EXPECT_EQ(parse.problems.front().line, c.line) << c.text;
        EXPECT_NE(What(parse.problems.front()).find(c.says), std::string::npos)
            << c.text << "\n"
            << What(parse.problems.front());
    }
    // The competitor column alone is header enough; the other columns can be left out.
    const RosterParse polish = ParseRoster("competitor\n1\n1\n");
    EXPECT_EQ(commands::RosterProblemText("roster.csv", polish.problems.front(), Language::Polish),
              "roster.csv, wiersz 3: numer zawodnika występuje już w wierszu 2");
}

// A Polish spreadsheet's own file: Polish column names (any case), semicolons, and Windows-1250, which
// is read as such and said so.
TEST(Roster, PolishHeadersAndAWindows1250File) {
    // The capital Ę in IMIĘ means that matching headers without regard to case must cover Polish
    // letters, not just ASCII ones.
    const std::string utf8 = "Numer;IMIĘ I NAZWISKO;Klub;Kraj;Klasa;Drużyna;Altimetr\r\n"
                             "7;Zofia Łęcka-Żółć;Aeroklub Śląski;POL;S1B;Polska A;4711\r\n"
                             "12;Jan Kowalski;;;;;\r\n";
    const RosterEntry zofia{7, "Zofia Łęcka-Żółć", "Aeroklub Śląski", "POL", "S1B", "Polska A", 4711};
    const RosterEntry jan{12, "Jan Kowalski", "", "", "", "", std::nullopt};
    const RosterParse fromUtf8 = ParseRoster(utf8);
    EXPECT_TRUE(fromUtf8.problems.empty()) << What(fromUtf8.problems.front());
    EXPECT_TRUE(fromUtf8.warnings.empty());
    EXPECT_EQ(fromUtf8.roster.entries, (std::vector<RosterEntry>{zofia, jan}));

    // The same sheet as Excel saves "CSV" on a Polish Windows.
    const std::string cp1250 = "Numer;IMI\xCA I NAZWISKO;Klub;Kraj;Klasa;Dru\xBFyna;Altimetr\r\n"
                               "7;Zofia \xA3\xEA"
                               "cka-\xAF\xF3\xB3\xE6;Aeroklub \x8Cl\xB9ski;POL;S1B;Polska A;4711\r\n"
                               "12;Jan Kowalski;;;;;\r\n";
    // The bytes cannot pass for UTF-8: \xCA would need a continuation byte and a space follows it,
    // so the whole text falls back to Windows-1250, where \xA3\xEA is "Łę". The literal is split
    // after \xEA because a hex escape takes in every hex digit that follows, and the c of "cka" is
    // one.
    const RosterParse fromWindows = ParseRoster(cp1250);
    EXPECT_TRUE(fromWindows.problems.empty()) << What(fromWindows.problems.front());
    EXPECT_EQ(fromWindows.roster.entries, (std::vector<RosterEntry>{zofia, jan}));
    // The fallback is a warning, not a problem: the entries are complete and usable, but the judge
    // is told how the letters were read.
    ASSERT_EQ(fromWindows.warnings.size(), 1u);
    EXPECT_EQ(What(fromWindows.warnings[0], Language::Polish),
              "tekst nie jest w UTF-8, odczytano go jako Windows-1250");
}

// One altimeter on two lines is named, and the roster is still a roster.
TEST(Roster, AnAltimeterOnTwoLinesIsNamedNotRefused) {
    const RosterParse parse = ParseRoster("competitor,altimeter\n7,4711\n8,4712\n9,4711\n");
    EXPECT_TRUE(parse.problems.empty());
    EXPECT_EQ(parse.roster.entries.size(), 3u);
    ASSERT_EQ(parse.warnings.size(), 1u);
    EXPECT_EQ(parse.warnings[0].line, 4);
    EXPECT_EQ(What(parse.warnings[0]),
              "the altimeter 4711 is handed to several competitors: 7 (line 2), 9 (line 4)");
}

// A late entry and a corrected line meet the import's checks, on the lines roster.csv would have.
TEST(Roster, EditsAreCheckedAsAnImportIs) {
    const Roster roster{{{7, "Zofia", "", "", "S1B", "", 4711}, {8, "Jan", "", "", "S1B", "", 4712}}};
    // Without an index the line is added at the end; with one it replaces that entry. The fields
    // are given as typed: " 9 " is trimmed, and the comma and quotes in the name need no quoting
    // by the caller.
    const RosterParse late = EditRoster(roster, std::nullopt, {" 9 ", "Ewa, \"Żak\"", "", "", "S1B", "", ""});
    ASSERT_TRUE(late.problems.empty()) << What(late.problems.front());
    ASSERT_EQ(late.roster.entries.size(), 3u);
    EXPECT_EQ(late.roster.entries[2], (RosterEntry{9, "Ewa, \"Żak\"", "", "", "S1B", "", std::nullopt}));
    // Entry 1 keeps its number 8, which must not count as a duplicate of the entry being replaced.
    // The altimeter taken from 7 only warns, so the correction still goes through.
    const RosterParse corrected = EditRoster(roster, 1, {"8", "Jan Nowak", "", "", "S1B", "", "4711"});
    EXPECT_TRUE(corrected.problems.empty());
    EXPECT_EQ(corrected.roster.entries[1].name, "Jan Nowak");
    ASSERT_EQ(corrected.warnings.size(), 1u) << "the altimeter of 7 given to 8 too";

    struct Case {
        std::optional<std::size_t> replacing;
        RosterLine line;
        int at;
        const char* says;
    };
    for (const Case& c : {
             Case{std::nullopt,
                  {"7", "Dubel", "", "", "", "", ""},
                  4,
                  "the competitor number is already on line 2"},
             Case{0, {"8", "Zofia", "", "", "", "", ""}, 3, "the competitor number is already on line 2"},
             Case{std::nullopt, {"0", "Nikt", "", "", "", "", ""}, 4, "not a number from 1 to 999999: 0"},
             Case{std::nullopt, {"x1", "Nikt", "", "", "", "", ""}, 4, "not a number from 1 to 999999: x1"},
             Case{1, {"8", "Jan", "", "", "", "", "47a"}, 3, "serial number is not a number: 47a"},
             Case{1, {"8", std::string(201, 'a'), "", "", "", "", ""}, 3, "longer than 200 characters"},
         }) {
        const RosterParse edit = EditRoster(roster, c.replacing, c.line);
        ASSERT_FALSE(edit.problems.empty()) << c.line.competitor;
        EXPECT_EQ(edit.problems.front().line, c.at) << c.line.competitor;
        EXPECT_NE(What(edit.problems.front()).find(c.says), std::string::npos) << What(edit.problems.front());
    }
}

// A hostile file costs bounded time and memory and says what is wrong.
// The licence a season matches competitors by: read under either name, written back only when some
// competitor has one, and kept through an edit of the line.
TEST(Roster, ALicenceIsReadWrittenAndKeptThroughAnEdit) {
    const RosterParse parse =
        ParseRoster("numer;imię i nazwisko;licencja\n7;Zofia Łęcka;PL-123\n8;Jan Nowak;\n");
    ASSERT_TRUE(parse.problems.empty()) << What(parse.problems[0]);
    EXPECT_EQ(parse.roster.entries.at(0).licence, "PL-123");
    const std::string text = RosterText(parse.roster);
    // Lines end in CR LF, so cutting at the CR leaves the header. It is written with the English
    // names although the text read had Polish ones.
    EXPECT_EQ(text.substr(0, text.find('\r')), "competitor,name,club,nation,class,team,altimeter,licence");
    EXPECT_EQ(ParseRoster(text).roster, parse.roster);
    // An edit replaces the whole entry with the line it is given, so LineOf must carry every
    // field, the licence included; one it left out would be wiped by a change to the club alone.
    RosterLine line = LineOf(parse.roster.entries[0]);
    line.club = "AK";
    const RosterParse edited = EditRoster(parse.roster, 0, line);
    EXPECT_EQ(edited.roster.entries.at(0).licence, "PL-123") << "an edit of the line keeps the licence";
    Roster plain;
    plain.entries = {{7, "Zofia", "", "", "", "", std::nullopt}};
    EXPECT_EQ(RosterText(plain).substr(0, RosterText(plain).find('\r')),
              "competitor,name,club,nation,class,team,altimeter")
        << "a roster without licences is written as it always was";
}

TEST(Roster, HostileTextsStayBounded) {
    std::string manyErrors = "competitor\n";
    for (int i = 0; i < 10000; ++i)
        manyErrors += "x\n";
    const RosterParse parse = ParseRoster(manyErrors);
    // Each of the 10,000 lines is bad, yet the list has to stop growing at a fixed size.
    EXPECT_LE(parse.problems.size(), 51u);
    // One opening quote, 49,999 doubled ones and a closing quote: properly quoted, but a single
    // field of 49,999 characters where a competitor number belongs. Only being refused matters
    // here, not the wording.
    std::string quotes(100000, '"');
    EXPECT_FALSE(ParseRoster("competitor\n" + quotes).problems.empty());
}

// The lookup a page makes for each competitor of a long roster answers as the roster's own walk does,
// the first entry winning where two were handed one altimeter.
TEST(Roster, ALookupFindsWhatTheRosterFinds) {
    // The numbers are out of order (7, 3, 9, 4), so a lookup that sorts them for itself must still
    // lead back to the right entry. B has no altimeter and must not turn up as the holder of 0.
    Roster roster;
    const auto entry = [](uint32_t competitor, const char* name, std::optional<uint32_t> altimeter) {
        RosterEntry e;
        e.competitor = competitor;
        e.name = name;
        e.altimeter = altimeter;
        return e;
    };
    roster.entries = {entry(7, "A", 100), entry(3, "B", std::nullopt), entry(9, "C", 100),
                      entry(4, "D", 200)};
    const RosterLookup lookup(roster);
    // The numbers include ones that match nothing (0 and 5) and ones that are only a competitor or
    // only an altimeter, so mixing up the two keys would show. Pointers are compared: the lookup
    // answers with the roster's own entries, so the roster must outlive it unchanged.
    for (const uint32_t number : {0u, 3u, 4u, 7u, 9u, 100u, 200u, 5u}) {
        EXPECT_EQ(lookup.Find(number), roster.Find(number)) << number;
        EXPECT_EQ(lookup.HolderOf(number), roster.HolderOf(number)) << number;
    }
    // Said outright, because the comparison above would also pass if both sides answered with C.
    EXPECT_EQ(lookup.HolderOf(100)->name, "A");
}

// The steps share one folder and build on each other: each starts from the roster.csv that the
// step before left, so their order matters.
TEST(RosterFile, ImportChecksFirstAndWritesWhole) {
    // The process number keeps runs at the same time apart, and a folder left under the same
    // number is cleared first.
    const fs::path dir = fs::temp_directory_path() / ("altimetr-roster-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto write = [&](const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is handed on. Binary mode keeps the line ends as given.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    };
    // A folder without a roster file reads as an empty roster.
    EXPECT_TRUE(ReadRoster(dir.string()).roster.entries.empty());

    const RosterImport bad = ImportRoster(dir.string(), write("bad.csv", "competitor\n1\n1\n"));
    EXPECT_FALSE(bad.written);
    ASSERT_EQ(bad.problems.size(), 1u);
    EXPECT_NE(Text(bad.problems[0]).find("bad.csv, line 3: "), std::string::npos) << Text(bad.problems[0]);
    EXPECT_FALSE(fs::exists(dir / kRosterFileName));

    const RosterImport good =
        ImportRoster(dir.string(), write("good.csv", "competitor;name\n1;Łucja\n2;Ewa\n"));
    EXPECT_TRUE(good.written);
    EXPECT_EQ(good.competitors, 2u);
    const RosterReading reading = ReadRoster(dir.string());
    EXPECT_TRUE(reading.problems.empty());
    ASSERT_EQ(reading.roster.entries.size(), 2u);
    EXPECT_EQ(reading.roster.entries[0].name, "Łucja");

    // A second import replaces the roster only when asked to; what is there stays otherwise.
    const std::string other = write("other.csv", "numer;imię i nazwisko;altimetr\n5;Ola;1\n6;Ala;1\n");
    // The refusal is told by rosterExists, not by a problem: nothing is wrong with other.csv
    // itself.
    const RosterImport refused = ImportRoster(dir.string(), other);
    EXPECT_FALSE(refused.written);
    EXPECT_TRUE(refused.rosterExists);
    EXPECT_TRUE(refused.problems.empty());
    EXPECT_EQ(refused.competitors, 2u);
    EXPECT_EQ(ReadRoster(dir.string()).roster, reading.roster);
    // An altimeter handed out twice is a warning, and warnings do not stop the import.
    const RosterImport replaced = ImportRoster(dir.string(), other, ExistingRoster::Replace);
    EXPECT_TRUE(replaced.written);
    ASSERT_EQ(replaced.warnings.size(), 1u);
    EXPECT_NE(Text(replaced.warnings[0])
                  .find("other.csv, line 3: the altimeter 1 is handed to several competitors"),
              std::string::npos)
        << Text(replaced.warnings[0]);
    const RosterReading now = ReadRoster(dir.string());
    EXPECT_EQ(now.roster.entries.at(0).name, "Ola");
    // The shared altimeter is found again at each reading, so the warning lasts as long as the
    // file has it.
    EXPECT_EQ(now.warnings.size(), 1u);

    // A roster saved from the window is not written over a change made meanwhile.
    Roster edited = now.roster;
    edited.entries[0].name = "Ola Nowa";
    write(kRosterFileName, now.text + "7,Ela,,,,,\r\n");
    // The caller hands back the text it read before editing. The file has gained Ela's line since,
    // so the two differ and nothing is written.
    EXPECT_EQ(SaveRoster(dir.string(), edited, now.text), RosterSave::ChangedMeanwhile);
    EXPECT_EQ(ReadRoster(dir.string()).roster.entries.size(), 3u);
    const RosterReading again = ReadRoster(dir.string());
    // With the text as it is now the save goes through and writes the roster whole: Ela, who is
    // not in the edited copy, is gone.
    EXPECT_EQ(SaveRoster(dir.string(), edited, again.text), RosterSave::Done);
    EXPECT_EQ(ReadRoster(dir.string()).roster, edited);
    ImportRoster(dir.string(), (dir / "good.csv").string(), ExistingRoster::Replace);

    // A link planted under the roster's name is replaced; what it pointed to stays as it was.
    const fs::path outside = dir / "outside.txt";
    std::ofstream(outside) << "keep";
    // The name has to be free first, as create_symlink fails on one that exists.
    fs::remove(dir / kRosterFileName);
    fs::create_symlink(outside, dir / kRosterFileName);
    EXPECT_TRUE(ImportRoster(dir.string(), (dir / "good.csv").string(), ExistingRoster::Replace).written);
    EXPECT_FALSE(fs::is_symlink(dir / kRosterFileName));
    std::ifstream kept(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");

    // A roster broken by hand afterwards: its good lines still count, the bad one is named.
    write(kRosterFileName, "competitor,name\n1,Łucja\nzz,Ewa\n");
    const RosterReading broken = ReadRoster(dir.string());
    // Reading is more lenient than importing: one bad line keeps an import from writing anything,
    // while a roster already in the folder still gives its good lines.
    EXPECT_EQ(broken.roster.entries.size(), 1u);
    ASSERT_EQ(broken.problems.size(), 1u);
    EXPECT_NE(Text(broken.problems[0]).find("roster.csv, line 3: "), std::string::npos)
        << Text(broken.problems[0]);
    fs::remove_all(dir);
}

} // namespace
} // namespace alt::contest

namespace alt::contest {
namespace {

// The reader names the problem, its line and its detail; the words come in either language from that
// one value, the file named where it was read from.
TEST(Roster, ProblemsAreCodesWordedInEitherLanguage) {
    struct Case {
        const char* text;
        // The line, the code and the detail, which for a duplicate is the line that had the number
        // first. A shared altimeter fills in its serial number and each holder with the line they
        // are on: {7, 2}, {9, 3}.
        RosterProblem problem;
        const char* polish;
        const char* english;
    };
    for (const Case& c : {
             Case{"competitor,name\n1,A\n1,B\n",
                  {3, RosterProblemCode::Duplicate, "2"},
                  "roster.csv, wiersz 3: numer zawodnika występuje już w wierszu 2",
                  "roster.csv, line 3: the competitor number is already on line 2"},
             Case{"competitor,altimeter\n7,4711\n9,4711\n",
                  {3, RosterProblemCode::SharedAltimeter, "", "", 4711, {{7, 2}, {9, 3}}},
                  "roster.csv, wiersz 3: wysokościomierz 4711 przydzielono kilku zawodnikom: 7 (wiersz 2), 9 "
                  "(wiersz 3)",
                  "roster.csv, line 3: the altimeter 4711 is handed to several competitors: 7 (line 2), 9 "
                  "(line "
                  "3)"},
             Case{"competitor,name\n1,\x81\n",
                  {0, RosterProblemCode::NotUtf8},
                  "roster.csv: tekst nie jest w UTF-8 ani w Windows-1250",
                  "roster.csv: the text is not UTF-8 and not Windows-1250"},
         }) {
        const RosterParse parse = ParseRoster(c.text);
        // A shared altimeter is only a warning, so its case has no problems and the warnings are
        // taken instead; the other cases report problems.
        const std::vector<RosterProblem>& said = parse.problems.empty() ? parse.warnings : parse.problems;
        ASSERT_EQ(said.size(), 1u) << c.text;
        // The whole value is compared, so a wrong line or detail fails here before any wording is
        // looked at.
        EXPECT_EQ(said[0], c.problem) << c.text << ": " << NameOf(said[0].code);
        EXPECT_EQ(commands::RosterProblemText("roster.csv", said[0], Language::Polish), c.polish);
        EXPECT_EQ(commands::RosterProblemText("roster.csv", said[0], Language::English), c.english);
    }
}

} // namespace
} // namespace alt::contest
