#pragma once
// The contest table and its rankings as aligned plain text for a terminal. Files with a problem are
// left out; the caller lists them.
#include <string>
#include <vector>

#include "contest/flight_row.h"
#include "contest/ranking.h"

namespace alt::contest {

std::string RowsText(const std::vector<Row>& rows);
std::string RoundRankingText(const std::vector<Row>& rows, int round, const std::vector<RoundPlace>& places);
std::string OverallRankingText(const std::vector<OverallPlace>& places, const std::vector<int>& rounds);

} // namespace alt::contest
