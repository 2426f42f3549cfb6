#include "commands/contest_standings.h"

#include <map>

#include "commands/contest_commands.h"
#include "contest/class_ranking.h"
#include "contest/folder_fingerprint.h"
#include "contest/journal_history.h"
#include "contest/ranking.h"
#include "contest/read_time.h"
#include "contest/results_page.h"
#include "contest/sign_off.h"
#include "contest/table_csv.h"
#include "contest/table_json.h"

namespace alt::commands {

namespace {

const TextPair kNoClass{TextId::ContestStandingsNoClass};

// The Polish words of the ranking's CSV fields; the English file keeps the keys themselves.
const std::map<std::string, std::string, std::less<>> kPolishFields = {
    {"place", "miejsce"},
    {"competitor", "zawodnik"},
    {"best_m", "najlepsza wysokość [m]"},
    {"best_round", "najlepsza runda"},
    {"second_m", "druga wysokość [m]"},
    {"second_round", "druga runda"},
    {"class", "klasa"},
    {"name", "imię i nazwisko"},
    {"club", "klub"},
    {"nation", "kraj"},
    {"team", "drużyna"},
    {"score", "wynik"},
    {"score_m", "wynik"},
    {"members", "zawodnicy"},
    {"complete", "pełna seria"},
    {"series", "seria"},
    {"distance_unit", "jednostka odległości"},
    {"no_target", "rundy bez celu"},
    {"penalties", "kary i premie"},
};

std::string PolishField(const std::string& key) {
    if (const auto found = kPolishFields.find(key); found != kPolishFields.end()) return found->second;
    // round_N_m, round_N_distance
    constexpr std::string_view kRound = "round_";
    if (key.starts_with(kRound)) {
        const std::string rest = key.substr(kRound.size());
        const std::size_t mark = rest.find('_');
        if (mark != std::string::npos) {
            const std::string round = rest.substr(0, mark), what = rest.substr(mark + 1);
            if (what == "m") return "runda " + round + " [m]";
            if (what == "distance") return "runda " + round + " odległość";
        }
    }
    return key;
}

// The header line's fields in the language asked for, and "class" empty given as no class. The writer's
// CSV has plain keys and CR LF lines; its other lines stay as they are but for the class field.
std::string InLanguage(const std::string& csv, Language language) {
    const std::size_t end = csv.find("\r\n");
    if (end == std::string::npos) return csv;
    std::vector<std::string> keys;
    for (std::size_t at = 0; at <= end;) {
        const std::size_t comma = std::min(csv.find(',', at), end);
        keys.push_back(csv.substr(at, comma - at));
        at = comma + 1;
    }
    std::string header;
    for (const std::string& key : keys)
        header += (header.empty() ? "" : ",") +
                  contest::CsvField(language == Language::Polish ? PolishField(key) : key);
    return header + csv.substr(end);
}

} // namespace

ContestStandings ReadContestStandings(const std::string& folder) {
    ContestStandings standings;
    // Only a folder that held still through the reading gives the page one version of the roster, and
    // of every flight.
    const auto still = contest::ReadWhileStill(
        folder, [&] { standings.table = ReadContestFolder(folder, {}, &standings.setup); });
    standings.fingerprint = still;
    return standings;
}

std::string StandingsPageHtml(const ContestStandings& standings, Language language) {
    contest::ResultsPage page;
    page.contestName = standings.table.folder.name;
    std::string madeAt = contest::IsoText(contest::ReadTimeNow());
    madeAt[10] = ' ';
    page.madeAt = madeAt;
    page.language = language;
    // Provisional until the jury signs off, and again after any change since.
    const contest::ResultsStanding standing = contest::ReadResultsStanding(standings.table.folder.path);
    page.standing = contest::ResultsStandingText(standing, madeAt, language);
    page.official = standing.Official();
    for (const Json& change : standing.changesSince)
        page.changesSince.push_back(contest::EntryInWords(change, language));
    return contest::ResultsPageHtml(page, standings.table.rows, standings.setup);
}

std::string RankingJson(const std::vector<contest::Row>& rows, const contest::ContestSetup& setup) {
    if (contest::RanksByClass(setup)) {
        const auto classes = contest::RankClasses(rows, setup);
        // With no class to rank, the overall ranking is given instead.
        if (!classes.empty()) return contest::ClassRankingJson(classes);
    }
    return contest::OverallRankingJson(contest::RankOverall(rows));
}

std::string RankingCsv(const std::vector<contest::Row>& rows, const contest::ContestSetup& setup) {
    if (contest::RanksByClass(setup)) {
        const auto classes = contest::RankClasses(rows, setup);
        if (!classes.empty()) return contest::ClassRankingCsv(classes);
    }
    return contest::OverallRankingCsv(contest::RankOverall(rows), contest::RankedRounds(rows));
}

} // namespace alt::commands

namespace alt::commands {

std::string ResultsCsv(const std::vector<contest::Row>& rows, const contest::ContestSetup& setup,
                       Language language) {
    if (!contest::RanksByClass(setup)) return InLanguage(RankingCsv(rows, setup), language);
    std::vector<contest::ClassRanking> classes = contest::RankClasses(rows, setup);
    // Beside classes a competitor in none is named so; a contest of one class-less ranking is left as is.
    for (contest::ClassRanking& ranking : classes)
        if (ranking.rule.id.empty() && classes.size() > 1)
            for (contest::OverallPlace& place : ranking.places)
                place.className = Tr(kNoClass, language);
    std::string csv = InLanguage(contest::ClassRankingCsv(classes), language);
    if (setup.rules.teamSize) {
        for (contest::ClassRanking& ranking : classes)
            if (ranking.rule.id.empty() && classes.size() > 1) ranking.rule.id = Tr(kNoClass, language);
        csv += "\r\n" + InLanguage(contest::TeamRankingCsv(classes), language);
    }
    return csv;
}

std::string ResultsStandingCsv(const std::string& folder, Language language) {
    std::string madeAt = contest::IsoText(contest::ReadTimeNow());
    madeAt[10] = ' ';
    return "\r\n" +
           contest::CsvField(
               contest::ResultsStandingText(contest::ReadResultsStanding(folder), madeAt, language)) +
           "\r\n";
}

std::string ResultsJson(const std::vector<contest::Row>& rows, const contest::ContestSetup& setup) {
    const std::string standings = RankingJson(rows, setup);
    if (!setup.rules.teamSize || !contest::RanksByClass(setup)) return standings;
    const std::string teams = contest::TeamRankingJson(contest::RankClasses(rows, setup));
    // Both arrays end in a line break; the object keeps one element a line.
    return "{\"standings\": " + standings.substr(0, standings.size() - 1) +
           ",\n\"teams\": " + teams.substr(0, teams.size() - 1) + "}\n";
}

} // namespace alt::commands
