#pragma once
// The contest table and its rankings as JSON for scripts: an object has exactly the keys of its column
// table (row_columns.h, ranking_columns.h), in that order; heights are numbers or null, in full (the
// raw maximum holds the one decimal the maximum field shows, the apex every bit of the filter's
// value_m). Files with a problem are not flights and are left out; the caller lists them.
#include <string>
#include <vector>

#include "contest/class_ranking.h"
#include "contest/flight_row.h"
#include "contest/ranking.h"

namespace alt::contest {

std::string RowJson(const Row& row);                // one object, no line break
std::string RowsJson(const std::vector<Row>& rows); // an array, one row a line
std::string RoundRankingJson(const std::vector<Row>& rows, int round, const std::vector<RoundPlace>& places);
// The fixed columns, then "rounds": {"N": score_m} for the rounds the competitor scored in.
std::string OverallRankingJson(const std::vector<OverallPlace>& places);
// Every class's places in one array, each with its "class".
std::string ClassRankingJson(const std::vector<ClassRanking>& rankings);
// One object per team: class, place, team, score, members.
std::string TeamRankingJson(const std::vector<ClassRanking>& rankings);

} // namespace alt::contest
