#pragma once
// The columns of the rankings, in the order every output shows them: a round's ranking, and the
// overall one, whose fixed columns are followed by one column per ranked round.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "contest/columns.h"
#include "contest/ranking.h"
#include "core/language.h"

namespace alt::contest {

// One place of a round's ranking with the row that scored it.
struct RoundEntry {
    int round = 0;
    const RoundPlace* place = nullptr;
    const Row* row = nullptr;
};

std::span<const Column<RoundEntry>> RoundRankingColumns();
std::span<const Column<OverallPlace>> OverallRankingColumns();

// The overall ranking's column of each ranked round: the competitor's score there, if any.
std::optional<double> RoundScore(const OverallPlace& place, int round);
std::string RoundTextHeader(int round); // "R2"
std::string RoundCsvName(int round);    // "round_2_m"
// A target class's distance in a round, in metres or per cent as the class measures: "round_2_distance".
std::string RoundDistanceCsvName(int round);
std::string RoundHeading(int round, Language language);
// JSON keeps the rounds as one object, round number to score, holding only the rounds scored in.
inline constexpr std::string_view kRoundsJsonKey = "rounds";

} // namespace alt::contest
