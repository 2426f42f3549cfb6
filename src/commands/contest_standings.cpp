#include "commands/contest_standings.h"

#include "commands/contest_commands.h"
#include "contest/class_ranking.h"
#include "contest/folder_fingerprint.h"
#include "contest/ranking.h"
#include "contest/read_time.h"
#include "contest/results_page.h"
#include "contest/table_csv.h"
#include "contest/table_json.h"

namespace alt::commands {

ContestStandings ReadContestStandings(const std::string& folder, Language language) {
    ContestStandings standings;
    // The table and the setup each read the roster: only a folder that held still through both gives
    // the page one version of it, and of every flight.
    const auto still = contest::ReadWhileStill(folder, [&] {
        standings.table = ReadContestFolder(folder);
        standings.setup = {};
        if (standings.table.problem == contest::FolderProblem::None)
            standings.setup = contest::ReadContestSetup(folder, language);
    });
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
    return contest::ResultsPageHtml(page, standings.table.rows, standings.setup);
}

std::string RankingJson(const std::vector<contest::Row>& rows, const contest::ContestSetup& setup) {
    if (contest::RanksByClass(setup)) {
        const auto classes = contest::RankClasses(rows, setup);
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
