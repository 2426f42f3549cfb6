#pragma once
// The contest table and its rankings as CSV: UTF-8, a header line, a decimal point, heights with one
// decimal as the fields show them, RFC 4180 quoting (a field holding a comma, a quote or a line break
// is quoted, its quotes doubled) and CR LF after every line. Files with a problem are not flights and
// are left out; the caller lists them.
#include <string>
#include <vector>

#include "contest/flight_row.h"
#include "contest/ranking.h"

namespace alt::contest {

// round,competitor,serial,raw_max_m,apex_m,confidence,read_at,file,void,void_reason
std::string RowsCsv(const std::vector<Row>& rows);
// round,place,competitor,serial,score_m,read_at,file
std::string RoundRankingCsv(const std::vector<Row>& rows, int round, const std::vector<RoundPlace>& places);
// place,competitor,best_m,best_round,second_m,second_round, then round_N_m for every round of `rounds`
std::string OverallRankingCsv(const std::vector<OverallPlace>& places, const std::vector<int>& rounds);

// One field as RFC 4180 writes it.
std::string CsvField(const std::string& text);
// A height with one decimal and a point; empty when there is none.
std::string HeightText(const std::optional<double>& metres);

} // namespace alt::contest
