/*
 * Ranks a season from the text of its SEASON.json and writes the result in several forms. The text
 * is parsed and every contest folder checked before anything is ranked; a single problem ends the
 * work there and leaves the classes empty. Otherwise each contest is read, set up and ranked by
 * class on its own, and the season's classes are made from those rankings. The writers only read
 * the finished standing, so they can be called in any order, and they find a contest by the name
 * SEASON.json gives it.
 */
#include "commands/season_standing.h"

#include "commands/setup_problem_texts.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "commands/contest_standings.h"
#include "contest/class_ranking.h"
#include "contest/contest_file.h"
#include "contest/formula_guard.h"
#include "contest/results_page.h"
#include "contest/sign_off.h"
#include "contest/small_file.h"
#include "contest/table_csv.h"
#include "core/json.h"
#include "core/texts.h"

namespace alt::commands {

namespace {

constexpr std::size_t kSeasonFileLimit = 256 * 1024;

const TextPair kUnreadable{TextId::SeasonStandingUnreadable};
const TextPair kNoContest{TextId::SeasonStandingNoContest};
const TextPair kSameFolder{TextId::SeasonStandingSameFolder};
const TextPair kProvisional{TextId::SeasonStandingProvisional};
const TextPair kSeasonWord{TextId::SeasonStandingSeasonWord};
const TextPair kClass{TextId::SeasonStandingClass};
const TextPair kNoClass{TextId::SeasonStandingNoClass};
const TextPair kUnmatched{TextId::SeasonStandingUnmatched};
const TextPair kPlace{TextId::SeasonStandingPlace};
const TextPair kCompetitor{TextId::SeasonStandingCompetitor};
const TextPair kClub{TextId::SeasonStandingClub};
const TextPair kPoints{TextId::SeasonStandingPoints};
const TextPair kContests{TextId::SeasonStandingContests};

// The stream's default format keeps six significant digits and drops trailing zeros: 12.50 is
// written as 12.5 and 1234.567 as 1234.57. The page, the text and the CSV share it, while the JSON
// goes through JsonNumber.
std::string Points(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// One walk makes both the page and the plain text, so classes, rows and unmatched entries come in
// the same order in each. Names, clubs, class titles and the contests cell go through `field`; the
// fixed words from Tr are put in as they are, except where they form part of a title or a
// provisional line.
std::string SeasonPage(const SeasonStanding& season, Language language, bool html,
                       const std::function<std::string(const std::string&)>& field) {
    const std::string& name = season.spec.name;
    std::string out = html ? "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + field(name) +
                                 "</title></head><body>\n<h1>" + field(name) + "</h1>\n"
                           : Tr(kSeasonWord, language) + field(name) + "\n";
    // Only the page carries the provisional lines. A caller that prints the text form has to take
    // them from season.provisional and word them with SeasonProvisionalText.
    if (html)
        for (const std::string& dir : season.provisional)
            out += "<p>" + field(SeasonProvisionalText(dir, language)) + "</p>\n";
    for (const contest::SeasonClass& ranked : season.classes) {
        const std::string title =
            ranked.id.empty() ? Tr(kNoClass, language) : Tr(kClass, language) + ranked.id;
        out += html ? "<h2>" + field(title) +
                          "</h2>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<tr><th>" +
                          Tr(kPlace, language) + "</th><th>" + Tr(kCompetitor, language) + "</th><th>" +
                          Tr(kClub, language) + "</th><th>" + Tr(kPoints, language) + "</th><th>" +
                          Tr(kContests, language) + "</th></tr>\n"
                    : "\n" + field(title) + "\n";
        for (const contest::SeasonStanding& s : ranked.standings) {
            std::string contests;
            // Builds one cell from all of a competitor's contests, such as "runda1: 2 (95.5),
            // runda2: — (0)", where the dash stands for a result without a place. The cell goes
            // through `field` once, when it is complete, so the folder names in it must not be
            // passed through it here as well.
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
        for (const contest::SeasonUnmatched& u : ranked.unmatched)
            out += (html ? "<p>" : "") + Tr(kUnmatched, language) + field(u.name) + " (" + field(u.contest) +
                   "): " + field(u.why) + (html ? "</p>\n" : "\n");
    }
    return out + (html ? "</body></html>\n" : "");
}

} // namespace

std::string SeasonProvisionalText(const std::string& dir, Language language) {
    return Tr(kProvisional, language) + dir;
}

// Problems are gathered over all the folders before the function gives up, so one run names every
// folder that has to be corrected.
SeasonStanding RankSeasonText(const std::string& text, const std::string& file, Language language) {
    contest::SeasonReading reading = contest::ParseSeason(text, file, language);
    SeasonStanding season;
    season.spec = reading.spec;
    season.problems = std::move(reading.problems);
    // The folders are SEASON.json's neighbours; the same folder under two names is still one.
    const std::filesystem::path base = std::filesystem::path(file).parent_path();
    // Gets one entry for every contest, even one with a problem, so resolved[i] always belongs to
    // dirs[i] in the ranking loop below. `seen` has no such tie: it skips paths that could not be
    // resolved.
    std::vector<std::string> resolved;
    std::vector<std::filesystem::path> seen;
    const std::vector<std::string>& dirs = season.spec.contests;
    for (std::size_t i = 0; i < dirs.size(); ++i) {
        const std::string& dir = dirs[i];
        std::error_code error;
        const std::filesystem::path path =
            std::filesystem::path(dir).is_absolute() ? std::filesystem::path(dir) : base / dir;
        // Resolves links and dots, and accepts a path that does not exist, so a missing folder
        // still reaches the contest check below. With the error code given, a file system failure
        // does not throw; it only takes this folder out of the comparison.
        const std::filesystem::path same = std::filesystem::weakly_canonical(path, error);
        // The same name twice is told by the reader already; another name of one folder here.
        const bool namedBefore = std::find(dirs.begin(), dirs.begin() + static_cast<std::ptrdiff_t>(i),
                                           dir) != dirs.begin() + static_cast<std::ptrdiff_t>(i);
        // With "runda1" and "./runda1" in the list, both resolve to one path and the second is
        // reported. Counting such a folder twice would give its competitors the same result two
        // times.
        if (!error && !namedBefore && std::find(seen.begin(), seen.end(), same) != seen.end())
            season.problems.push_back(file + ": " + Tr(kSameFolder, language) + dir);
        if (!error) seen.push_back(same);
        // Read here only to learn whether the folder has a usable contest file; the content is
        // dropped, and the ranking loop reads the folder again.
        if (!contest::ReadContestFile(path.string()))
            season.problems.push_back(file + ": " + Tr(kNoContest, language) + dir);
        resolved.push_back(path.string());
    }
    // Past this point the list of contests is sound enough to rank. Problems inside a single
    // contest become notes and do not stop the season.
    if (!season.problems.empty()) return season;
    std::vector<contest::SeasonContest> contests;
    for (std::size_t i = 0; i < resolved.size(); ++i) {
        ContestStandings standings = ReadContestStandings(resolved[i]);
        for (const std::string& problem : SetupProblemTexts(standings.setup, language))
            season.notes.push_back(dirs[i] + ": " + problem);
        // Has to come before RankClasses, which ranks these same rows and relies on what the setup
        // has put on them.
        contest::ApplyContestSetup(standings.table.rows, standings.setup);
        contest::SeasonContest contest;
        // Keeps the name as SEASON.json spells it, not the resolved path: SeasonCsv looks results
        // up by that spelling, and the page shows it.
        contest.dir = dirs[i];
        contest.classes = contest::RankClasses(standings.table.rows, standings.setup);
        // An entry without a licence is left out, so a competitor missing from the map has none,
        // and no blank licence is stored that two people could seem to share.
        for (const contest::RosterEntry& entry : standings.setup.roster.entries)
            if (!entry.licence.empty()) contest.licences[entry.competitor] = entry.licence;
        // Signed off and unchanged since, or provisional, and said so.
        if (!contest::ReadResultsStanding(resolved[i]).Official()) season.provisional.push_back(contest.dir);
        contests.push_back(std::move(contest));
    }
    season.classes = contest::RankSeason(season.spec, contests, language);
    return season;
}

// An unreadable file gives a standing with one problem and no classes, the same shape as a text
// that fails its checks, so a caller has only `problems` to test.
SeasonStanding RankSeasonFile(const std::string& file, Language language) {
    const auto text = contest::ReadSmallFile(file, kSeasonFileLimit);
    if (!text) {
        SeasonStanding season;
        season.problems.push_back(file + Tr(kUnreadable, language));
        return season;
    }
    return RankSeasonText(*text, file, language);
}

std::string SeasonJsonText(const SeasonStanding& season) {
    Json all = Json::array();
    for (const contest::SeasonClass& ranked : season.classes) {
        Json standings = Json::array();
        for (const contest::SeasonStanding& s : ranked.standings) {
            Json contests = Json::object();
            // A result without a place is written as null and keeps its points, so a reader can
            // tell it from a contest that is absent from the object.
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
        for (const contest::SeasonUnmatched& u : ranked.unmatched)
            unmatched.push_back({{"name", u.name},
                                 {"club", u.club},
                                 {"licence", u.licence},
                                 {"contest", u.contest},
                                 {"why", u.why}});
        // The top level is an array of classes with no room for values of the whole season, so the
        // provisional list is repeated in each class. A season without classes gives an empty
        // array.
        all.push_back({{"class", ranked.id},
                       {"standings", std::move(standings)},
                       {"unmatched", std::move(unmatched)},
                       {"provisional", season.provisional}});
    }
    return DumpJson(all, 2) + "\n";
}

// The header and the rows both take their contest columns from the spec's list, in its order,
// which keeps them aligned. With three contests every line has 6 + 2 * 3 = 12 columns.
std::string SeasonCsv(const SeasonStanding& season) {
    const std::vector<std::string>& dirs = season.spec.contests;
    std::string out = "class,place,name,club,licence,points";
    for (const std::string& dir : dirs)
        out += "," + contest::CsvField(dir + " place") + "," + contest::CsvField(dir + " points");
    out += "\r\n";
    for (const contest::SeasonClass& ranked : season.classes)
        for (const contest::SeasonStanding& s : ranked.standings) {
            // The formula guard works on the plain text and the CSV quoting comes last, around
            // whatever the guard returns. In the other order the guard could meet a quote as the
            // first character instead of the text's own.
            out += contest::CsvField(contest::FormulaSafe(ranked.id)) + "," + std::to_string(s.place) + "," +
                   contest::CsvField(contest::FormulaSafe(s.name)) + "," +
                   contest::CsvField(contest::FormulaSafe(s.club)) + "," +
                   contest::CsvField(contest::FormulaSafe(s.licence)) + "," + Points(s.points);
            for (const std::string& dir : dirs) {
                const auto found = s.contests.find(dir);
                const bool placed = found != s.contests.end() && found->second.place;
                // Both cells are written whatever was found, or the later columns would shift.
                // Third place with 40 points adds ",3,40", a result with no place and no points
                // adds ",,0", and a contest the competitor is missing from adds ",,".
                out += "," + (placed ? std::to_string(*found->second.place) : std::string()) + "," +
                       (found != s.contests.end() ? Points(found->second.points) : std::string());
            }
            out += "\r\n";
        }
    return out;
}

std::string SeasonHtml(const SeasonStanding& season, Language language) {
    return SeasonPage(season, language, true, contest::HtmlEscaped);
}

std::string SeasonText(const SeasonStanding& season, Language language,
                       const std::function<std::string(const std::string&)>& field) {
    return SeasonPage(season, language, false, field);
}

// Points take one of two forms, the word "score" or an array of numbers, and the array is written
// even when it is empty.
std::string SeasonSpecText(const contest::SeasonSpec& spec) {
    Json json = {{"name", spec.name},
                 {"contests", spec.contests},
                 {"match", spec.byLicence ? "licence" : "name_club"}};
    if (spec.scorePoints) {
        json["points"] = "score";
    } else {
        Json points = Json::array();
        for (const double value : spec.points)
            points.push_back(JsonNumber(value));
        json["points"] = std::move(points);
    }
    // Written only when set, so a spec without this limit is read back without one.
    if (spec.best) json["best"] = *spec.best;
    return DumpJson(json, 2) + "\n";
}

} // namespace alt::commands
