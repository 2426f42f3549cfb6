#pragma once
// The contest table and its rankings as JSON for scripts. A row has exactly the keys round,
// competitor, serial, raw_max_m, apex_m, confidence, read_at, file, void, void_reason (heights as
// numbers or null: raw_max_m with the one decimal the maximum field shows, apex_m as the filter's
// value_m in full). Files with a problem are not flights and are left out; the caller lists them.
#include <string>
#include <vector>

#include "contest/flight_row.h"
#include "contest/ranking.h"

namespace alt::contest {

std::string RowJson(const Row& row);                // one object, no line break
std::string RowsJson(const std::vector<Row>& rows); // an array, one row a line
// An array of {round, place, competitor, serial, score_m, read_at, file}.
std::string RoundRankingJson(const std::vector<Row>& rows, int round, const std::vector<RoundPlace>& places);
// An array of {place, competitor, best_m, best_round, second_m, second_round, rounds: {"N": score_m}}.
std::string OverallRankingJson(const std::vector<OverallPlace>& places);

} // namespace alt::contest
