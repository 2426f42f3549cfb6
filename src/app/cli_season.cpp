// altimetr-cli season: the standing of a season of contests (a league) from SEASON.json.
#include <filesystem>
#include <ostream>
#include <sstream>

#include "app/cli.h"
#include "app/terminal_text.h"
#include "commands/contest_standings.h"
#include "commands/setup_problem_texts.h"
#include "contest/class_ranking.h"
#include "contest/contest_file.h"
#include "contest/formula_guard.h"
#include "contest/results_page.h"
#include "contest/season.h"
#include "contest/sign_off.h"
#include "contest/small_file.h"
#include "contest/table_csv.h"
#include "core/json.h"
#include "core/texts.h"

namespace alt::cli {
namespace {

int RunSeason(Args& args, std::ostream& out, std::ostream& err);

const Command kSeason{
    "season", "season SEASON.json [--json|--csv|--html]",
    "Ranks a season of contests. SEASON.json:\n"
    "  {\"name\": \"Liga 2027\", \"contests\": [\"runda1\", \"runda2\", \"runda3\"],\n"
    "   \"match\": \"licence\", \"points\": [25, 20, 16, 13, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1], \"best\": "
    "2}\n"
    "contests: the contest folders (relative to SEASON.json's folder), each once; match: how a competitor\n"
    "is the same person across them, \"licence\" (the roster's licence column, the default) or\n"
    "\"name_club\" (name and club, letters of either case, blanks as one); points: a place's points\n"
    "(the table above by default; beyond it 0) or \"score\" (the class score itself); best: how many\n"
    "contests count (all by default). Each class is ranked by the sum of its competitors' best contests.\n"
    "A competitor it cannot match with certainty is named in \"unmatched\", never merged: with licences\n"
    "one without a licence, by name and club the same words in another order or the same name in\n"
    "another club. A contest folder not signed off is counted as provisional, and said so.\n\n"
    "  --json  one object per class: {\"class\", \"standings\": [{\"place\", \"name\", \"club\",\n"
    "          \"licence\", \"points\", \"contests\": {DIR: {\"place\", \"points\"}}}], \"unmatched\":\n"
    "          [{\"name\", \"club\", \"licence\", \"contest\", \"why\"}], \"provisional\": [DIR, ...]}\n"
    "  --csv   class,place,name,club,licence,points and a place and points column per contest\n"
    "  --html  a page of the season's standings\n\n"
    "A SEASON.json that cannot be used (a folder listed twice, a folder that is no contest, an unknown\n"
    "match, points out of range) is refused with the file and the problem named, exit status 1.",
    RunSeason};
const Registrar kRegisterSeason(kSeason);

constexpr std::size_t kSeasonFileLimit = 256 * 1024;

const TextPair kUnreadable{": nie można odczytać pliku", ": the file cannot be read"};
const TextPair kNoContest{"to nie jest folder zawodów: ", "not a contest folder: "};
const TextPair kSameFolder{"ten sam folder podany dwa razy: ", "the same folder listed twice: "};
const TextPair kProvisional{"Wyniki tymczasowe: zawody nie są zatwierdzone: ",
                            "Provisional: the contest is not signed off: "};
const TextPair kSeasonWord{"Sezon: ", "Season: "};
const TextPair kClass{"Klasa ", "Class "};
const TextPair kNoClass{"Bez klasy", "No class"};
const TextPair kUnmatched{"Nie połączono: ", "Not matched: "};

std::string Points(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

Json SeasonJson(const std::vector<contest::SeasonClass>& classes,
                const std::vector<std::string>& provisional) {
    Json all = Json::array();
    for (const contest::SeasonClass& season : classes) {
        Json standings = Json::array();
        for (const contest::SeasonStanding& s : season.standings) {
            Json contests = Json::object();
            for (const auto& [dir, result] : s.contests)
                contests[dir] = {{"place", result.place ? Json(*result.place) : Json(nullptr)},
                                 {"points", JsonNumber(result.points)}};
            standings.push_back({{"place", s.place},
                                 {"name", s.name},
                                 {"club", s.club},
                                 {"licence", s.licence},
                                 {"points", JsonNumber(s.points)},
                                 {"contests", std::move(contests)}});
        }
        Json unmatched = Json::array();
        for (const contest::SeasonUnmatched& u : season.unmatched)
            unmatched.push_back({{"name", u.name},
                                 {"club", u.club},
                                 {"licence", u.licence},
                                 {"contest", u.contest},
                                 {"why", u.why}});
        all.push_back({{"class", season.id},
                       {"standings", std::move(standings)},
                       {"unmatched", std::move(unmatched)},
                       {"provisional", provisional}});
    }
    return all;
}

std::string SeasonCsv(const std::vector<contest::SeasonClass>& classes,
                      const std::vector<std::string>& dirs) {
    std::string out = "class,place,name,club,licence,points";
    for (const std::string& dir : dirs)
        out += "," + contest::CsvField(dir + " place") + "," + contest::CsvField(dir + " points");
    out += "\r\n";
    for (const contest::SeasonClass& season : classes)
        for (const contest::SeasonStanding& s : season.standings) {
            out += contest::CsvField(contest::FormulaSafe(season.id)) + "," + std::to_string(s.place) + "," +
                   contest::CsvField(contest::FormulaSafe(s.name)) + "," +
                   contest::CsvField(contest::FormulaSafe(s.club)) + "," +
                   contest::CsvField(contest::FormulaSafe(s.licence)) + "," + Points(s.points);
            for (const std::string& dir : dirs) {
                const auto found = s.contests.find(dir);
                const bool placed = found != s.contests.end() && found->second.place;
                out += "," + (placed ? std::to_string(*found->second.place) : std::string()) + "," +
                       (found != s.contests.end() ? Points(found->second.points) : std::string());
            }
            out += "\r\n";
        }
    return out;
}

std::string SeasonText(const std::string& name, const std::vector<contest::SeasonClass>& classes,
                       Language language, bool html) {
    auto field = [html](const std::string& text) {
        return html ? contest::HtmlEscaped(text) : TerminalSafeField(text);
    };
    std::string out = html ? "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + field(name) +
                                 "</title></head><body>\n<h1>" + field(name) + "</h1>\n"
                           : Tr(kSeasonWord, language) + field(name) + "\n";
    for (const contest::SeasonClass& season : classes) {
        const std::string title =
            season.id.empty() ? Tr(kNoClass, language) : Tr(kClass, language) + season.id;
        out += html ? "<h2>" + field(title) + "</h2>\n<table>\n" : "\n" + field(title) + "\n";
        for (const contest::SeasonStanding& s : season.standings) {
            std::string contests;
            for (const auto& [dir, result] : s.contests)
                contests += (contests.empty() ? "" : ", ") + dir + ": " +
                            (result.place ? std::to_string(*result.place) : "—") + " (" +
                            Points(result.points) + ")";
            if (html)
                out += "<tr><td>" + std::to_string(s.place) + "</td><td>" + field(s.name) + "</td><td>" +
                       field(s.club) + "</td><td>" + Points(s.points) + "</td><td>" + field(contests) +
                       "</td></tr>\n";
            else
                out += std::to_string(s.place) + "  " + field(s.name) + "  " + field(s.club) + "  " +
                       Points(s.points) + "  [" + field(contests) + "]\n";
        }
        if (html) out += "</table>\n";
        for (const contest::SeasonUnmatched& u : season.unmatched)
            out += (html ? "<p>" : "") + Tr(kUnmatched, language) + field(u.name) + " (" + field(u.contest) +
                   "): " + field(u.why) + (html ? "</p>\n" : "\n");
    }
    return out + (html ? "</body></html>\n" : "");
}

int RunSeason(Args& args, std::ostream& out, std::ostream& err) {
    const Language language = args.LanguageIndex();
    const bool json = args.Flag("--json");
    const bool csv = args.Flag("--csv");
    const bool html = args.Flag("--html");
    if (auto problem = args.UsageProblem()) return UsageError(kSeason, *problem, err);
    if (auto unknown = args.UnknownOption()) return UsageError(kSeason, "unknown option " + *unknown, err);
    if (static_cast<int>(json) + static_cast<int>(csv) + static_cast<int>(html) > 1)
        return UsageError(kSeason, "--json, --csv and --html exclude each other", err);
    if (args.Rest().size() != 1) return UsageError(kSeason, "one SEASON.json expected", err);
    const std::string& file = args.Rest()[0];
    const auto text = contest::ReadSmallFile(file, kSeasonFileLimit);
    if (!text) {
        err << TerminalSafeField(file) << Tr(kUnreadable, language) << "\n";
        return kExitFailure;
    }
    contest::SeasonReading reading = contest::ParseSeason(*text, file, language);
    // The folders are SEASON.json's neighbours; the same folder under two names is still one.
    const std::filesystem::path base = std::filesystem::path(file).parent_path();
    std::vector<std::string> resolved;
    std::vector<std::filesystem::path> seen;
    const std::vector<std::string>& dirs = reading.spec.contests;
    for (std::size_t i = 0; i < dirs.size(); ++i) {
        const std::string& dir = dirs[i];
        std::error_code error;
        const std::filesystem::path path =
            std::filesystem::path(dir).is_absolute() ? std::filesystem::path(dir) : base / dir;
        const std::filesystem::path same = std::filesystem::weakly_canonical(path, error);
        // The same name twice is told by the reader already; another name of one folder here.
        const bool namedBefore = std::find(dirs.begin(), dirs.begin() + static_cast<std::ptrdiff_t>(i),
                                           dir) != dirs.begin() + static_cast<std::ptrdiff_t>(i);
        if (!error && !namedBefore && std::find(seen.begin(), seen.end(), same) != seen.end())
            reading.problems.push_back(file + ": " + Tr(kSameFolder, language) + dir);
        if (!error) seen.push_back(same);
        if (!contest::ReadContestFile(path.string()))
            reading.problems.push_back(file + ": " + Tr(kNoContest, language) + dir);
        resolved.push_back(path.string());
    }
    if (!reading.problems.empty()) {
        for (const std::string& problem : reading.problems)
            err << TerminalSafe(problem) << "\n";
        return kExitFailure;
    }
    std::vector<contest::SeasonContest> contests;
    std::vector<std::string> provisional;
    for (std::size_t i = 0; i < resolved.size(); ++i) {
        commands::ContestStandings standings = commands::ReadContestStandings(resolved[i]);
        for (const std::string& problem : commands::SetupProblemTexts(standings.setup, language))
            err << TerminalSafeField(reading.spec.contests[i]) << ": " << TerminalSafe(problem) << "\n";
        contest::ApplyContestSetup(standings.table.rows, standings.setup);
        contest::SeasonContest contest;
        contest.dir = reading.spec.contests[i];
        contest.classes = contest::RankClasses(standings.table.rows, standings.setup);
        for (const contest::RosterEntry& entry : standings.setup.roster.entries)
            if (!entry.licence.empty()) contest.licences[entry.competitor] = entry.licence;
        // Signed off and unchanged since, or provisional, and said so.
        if (!contest::ReadResultsStanding(resolved[i]).Official()) {
            err << Tr(kProvisional, language) << TerminalSafeField(contest.dir) << "\n";
            provisional.push_back(contest.dir);
        }
        contests.push_back(std::move(contest));
    }
    const auto classes = contest::RankSeason(reading.spec, contests, language);
    if (json)
        out << DumpJson(SeasonJson(classes, provisional), 2) << "\n";
    else if (csv)
        out << SeasonCsv(classes, reading.spec.contests);
    else
        out << SeasonText(reading.spec.name, classes, language, html);
    return kExitOk;
}

} // namespace
} // namespace alt::cli
