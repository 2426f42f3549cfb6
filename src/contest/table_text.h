#pragma once
// The contest table and its rankings as aligned plain text for a terminal. Files with a problem are
// left out; the caller lists them.
#include <string>
#include <vector>

#include "contest/class_ranking.h"
#include "contest/flight_row.h"
#include "contest/ranking.h"

namespace alt::contest {

std::string RowsText(const std::vector<Row>& rows);
std::string RoundRankingText(const std::vector<Row>& rows, int round, const std::vector<RoundPlace>& places);
std::string OverallRankingText(const std::vector<OverallPlace>& places, const std::vector<int>& rounds);
// Class by class: "Class ID (rule)", then the ranking with names, scores and a column per round.
std::string ClassRankingText(const std::vector<ClassRanking>& rankings);
// Class by class, the teams: place, team, score and the counted members.
std::string TeamRankingText(const std::vector<ClassRanking>& rankings);

} // namespace alt::contest
