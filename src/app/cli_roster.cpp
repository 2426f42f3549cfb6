// altimetr-cli roster: the contest's roster, printed or imported from a spreadsheet's CSV.
#include <algorithm>
#include <array>
#include <ostream>

#include "app/cli.h"
#include "app/terminal_text.h"
#include "commands/setup_problem_texts.h"
#include "contest/contest_folder.h"
#include "contest/roster_file.h"
#include "core/json.h"
#include "core/texts.h"
#include "core/utf8.h"

namespace alt::cli {
namespace {

// Lists a contest folder's roster as an aligned table or a JSON array, or imports a CSV file as
// the new roster. RunRoster settles all argument questions first, then opens the folder, and only
// then takes one of two ways: an import, which ends with a count of competitors, or a reading
// handed to PrintText or PrintJson. Problems and warnings go to err and results to out, so
// redirected output holds nothing but the roster or the count.
int RunRoster(Args& args, std::ostream& out, std::ostream& err);

const Command kRoster{
    "roster", "roster DIR [--import FILE [--replace]] [--json]",
    "Prints the roster of the contest folder DIR (DIR/roster.csv): competitor number, name, club,\n"
    "nation, class, team and the serial number of the altimeter handed out (the headers in the\n"
    "language of --lang).\n\n"
    "  --import FILE  checks FILE whole and makes it the folder's roster. FILE is CSV as spreadsheets\n"
    "                 write it: a header row naming the columns competitor, name, club, nation,\n"
    "                 class, team, altimeter, or in Polish numer, imię i nazwisko, klub, kraj,\n"
    "                 klasa, drużyna, altimetr (only competitor is needed; other columns are left\n"
    "                 out), comma or semicolon between fields, UTF-8 with or without a byte-order\n"
    "                 mark (a file with no UTF-8 in it is read as Windows-1250, and this is said;\n"
    "                 in a UTF-8 file a line that is not valid UTF-8 is a bad line),\n"
    "                 RFC 4180 quotes. A bad line, a number given twice or one that is not\n"
    "                 1-999999 is named with its line number, and nothing is written. An altimeter\n"
    "                 given to several competitors is named in a warning; the roster is written.\n"
    "  --replace      with --import: replaces a roster the folder already has; without it an\n"
    "                 import into a folder with a roster.csv is refused and changes nothing\n"
    "  --json         one JSON array; an entry has the keys competitor, name, club, nation, class,\n"
    "                 team, altimeter (null when none was handed out)",
    RunRoster};
const Registrar kRegisterRoster(kRoster);

// These three texts come in the caller's language; kImported and kWarning are written directly in
// front of a count or a message, on the same line.
const TextPair kImported{TextId::CliRosterImported};
const TextPair kRosterExists{TextId::CliRosterRosterExists};
const TextPair kWarning{TextId::CliRosterWarning};

// Works in two passes: every cell is made as text first, so that each column's width is known
// before the first line is printed.
void PrintText(const contest::Roster& roster, Language language, std::ostream& out) {
    // The column names an import takes, in the language asked for.
    std::array<std::string, 7> headers;
    const auto& names = contest::RosterColumnNames();
    // Each column name is a pair, Polish at index 1 and the other at index 0; any language but
    // Polish gets index 0.
    for (std::size_t i = 0; i < headers.size(); ++i)
        headers[i] = names[i][language == Language::Polish ? 1 : 0];
    std::vector<std::array<std::string, 7>> lines;
    // Cells meet their headers by position alone, so this order has to stay the order of
    // RosterColumnNames. A competitor without an altimeter gets an empty cell, not a 0.
    for (const auto& entry : roster.entries)
        lines.push_back({std::to_string(entry.competitor), TerminalSafeField(entry.name),
                         TerminalSafeField(entry.club), TerminalSafeField(entry.nation),
                         TerminalSafeField(entry.className), TerminalSafeField(entry.team),
                         entry.altimeter ? std::to_string(*entry.altimeter) : std::string()});
    // Widths in characters, not bytes: Polish letters take two bytes and one column.
    auto width = [](const std::string& text) { return Utf8Width(text); };
    std::array<std::size_t, 7> widths{};
    // Starting from the headers keeps a column as wide as its title even when the roster is empty
    // or its cells are short.
    for (std::size_t i = 0; i < headers.size(); ++i)
        widths[i] = width(headers[i]);
    for (const auto& line : lines)
        for (std::size_t i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths[i], width(line[i]));
    auto print = [&](const std::array<std::string, 7>& cells) {
        std::string text;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            text += cells[i];
            // Two blanks part the columns: in a column 10 wide, a cell of width 3 is followed by
            // 10 - 3 + 2 = 9 blanks. The unsigned subtraction cannot wrap, because widths holds
            // the maximum over the same cells and headers.
            if (i + 1 < cells.size()) text += std::string(widths[i] - width(cells[i]) + 2, ' ');
        }
        // The last column is not padded, but when it is empty the padding of the column before it
        // would end the line.
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        out << text << "\n";
    };
    print(headers);
    for (const auto& line : lines)
        print(line);
}

// Keys stay the same in every language, unlike the table's headers, so a script need not know
// --lang. An empty roster prints an empty array.
void PrintJson(const contest::Roster& roster, std::ostream& out) {
    Json array = Json::array();
    for (const auto& entry : roster.entries) {
        Json object = Json::object();
        object["competitor"] = entry.competitor;
        object["name"] = entry.name;
        object["club"] = entry.club;
        object["nation"] = entry.nation;
        object["class"] = entry.className;
        object["team"] = entry.team;
        // The key is written even without an altimeter, as null, so each entry has the same seven
        // keys.
        object["altimeter"] = entry.altimeter ? Json(*entry.altimeter) : Json(nullptr);
        array.push_back(std::move(object));
    }
    out << DumpJson(array) << "\n";
}

int RunRoster(Args& args, std::ostream& out, std::ostream& err) {
    const auto source = args.Option("--import");
    const bool json = args.Flag("--json");
    const bool replace = args.Flag("--replace");
    if (auto problem = args.UsageProblem()) return UsageError(kRoster, *problem, err);
    if (args.Rest().size() != 1) return UsageError(kRoster, "one contest folder expected", err);
    // An import prints a count and not the roster, so there would be nothing for --json to shape.
    if (source && json) return UsageError(kRoster, "--import and --json exclude each other", err);
    // An option given with an empty value is present but empty, which the test of source alone
    // would let through.
    if (source && source->empty()) return UsageError(kRoster, "--import needs a file", err);
    if (replace && !source) return UsageError(kRoster, "--replace goes with --import", err);
    const std::string& folder = args.Rest().front();
    const Language language = args.LanguageIndex();

    const contest::FolderOpening opening = contest::OpenContestFolder(folder);
    // Only these two outcomes end the command here; with any other the import or the reading below
    // goes on.
    if (opening.problem == contest::FolderProblem::NotAFolder) {
        err << Tr(text::ContestNotAFolder, language) << TerminalSafe(folder) << "\n";
        return kExitFailure;
    }
    if (opening.problem == contest::FolderProblem::CannotList) {
        err << Tr(text::ContestCannotList, language) << TerminalSafe(folder) << "\n";
        return kExitFailure;
    }

    if (source) {
        // A read-only folder stops an import only; printing its roster needs no writing.
        if (opening.folder.readOnly) {
            err << Tr(text::ContestReadOnly, language) << "\n";
            return kExitFailure;
        }
        const contest::RosterImport import = contest::ImportRoster(
            folder, *source, replace ? contest::ExistingRoster::Replace : contest::ExistingRoster::Keep);
        // Told before the result is looked at, so a refused import still names what was found in
        // the file.
        for (const auto& problem : commands::RosterProblemTexts(import.problems, language))
            err << TerminalSafe(problem) << "\n";
        for (const auto& warning : commands::RosterProblemTexts(import.warnings, language))
            err << Tr(kWarning, language) << TerminalSafe(warning) << "\n";
        if (import.rosterExists) {
            err << Tr(kRosterExists, language) << "\n";
            return kExitFailure;
        }
        // The reasons were printed above, so only the exit status is left to give.
        if (!import.written) return kExitFailure;
        out << Tr(kImported, language) << import.competitors << "\n";
        return kExitOk;
    }

    // Problems found in the stored roster are told first but do not stop the listing: the entries
    // that the reading holds are printed after them.
    const contest::RosterReading reading = contest::ReadRoster(folder);
    for (const auto& problem : commands::RosterProblemTexts(reading.problems, language))
        err << TerminalSafe(problem) << "\n";
    for (const auto& warning : commands::RosterProblemTexts(reading.warnings, language))
        err << Tr(kWarning, language) << TerminalSafe(warning) << "\n";
    if (json)
        PrintJson(reading.roster, out);
    else
        PrintText(reading.roster, language, out);
    return kExitOk;
}

} // namespace
} // namespace alt::cli
