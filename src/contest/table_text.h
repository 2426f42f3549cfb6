#pragma once
// The contest table and its rankings as aligned plain text for a terminal, headed and worded in the
// language asked for (English unless told). Files with a problem are left out; the caller lists them.
#include <string>
#include <vector>

#include "contest/class_ranking.h"
#include "contest/columns.h"
#include "contest/flight_row.h"
#include "contest/ranking.h"

namespace alt::contest {

std::string RowsText(const std::vector<Row>& rows, Language language = kTerminalLanguage);
std::string RoundRankingText(const std::vector<Row>& rows, int round, const std::vector<RoundPlace>& places,
                             Language language = kTerminalLanguage);
std::string OverallRankingText(const std::vector<OverallPlace>& places, const std::vector<int>& rounds,
                               Language language = kTerminalLanguage);
// Class by class: "Class ID (rule)", then the ranking with names, scores and a column per round.
std::string ClassRankingText(const std::vector<ClassRanking>& rankings,
                             Language language = kTerminalLanguage);
// Class by class, the teams: place, team, score and the counted members.
std::string TeamRankingText(const std::vector<ClassRanking>& rankings, Language language = kTerminalLanguage);

} // namespace alt::contest
