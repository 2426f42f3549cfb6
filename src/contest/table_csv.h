#pragma once
// The contest table and its rankings as CSV: UTF-8, a header line, a decimal point, heights with one
// decimal as the fields show them, RFC 4180 quoting (a field holding a comma, a quote or a line break
// is quoted, its quotes doubled) and CR LF after every line. Files with a problem are not flights and
// are left out; the caller lists them.
#include <string>
#include <vector>

#include "contest/class_ranking.h"
#include "contest/flight_row.h"
#include "contest/ranking.h"

namespace alt::contest {

// The fields of RowColumns() (see row_columns.h); those of the rankings are in ranking_columns.h, the
// overall one followed by round_N_m for every round of `rounds`.
std::string RowsCsv(const std::vector<Row>& rows);
std::string RoundRankingCsv(const std::vector<Row>& rows, int round, const std::vector<RoundPlace>& places);
std::string OverallRankingCsv(const std::vector<OverallPlace>& places, const std::vector<int>& rounds);

// Every class in one table: the overall ranking's fields (class, name, ... and score among them), then
// round_N_m for every round any class counted.
std::string ClassRankingCsv(const std::vector<ClassRanking>& rankings);
// class, place, team, score_m, members (the counted members' numbers separated by blanks).
std::string TeamRankingCsv(const std::vector<ClassRanking>& rankings);
// One field as RFC 4180 writes it.
std::string CsvField(const std::string& text);
// A height with one decimal and a point; empty when there is none.
std::string HeightText(const std::optional<double>& metres);

} // namespace alt::contest
