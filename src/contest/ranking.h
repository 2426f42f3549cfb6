#pragma once
// Results of a contest from its rows: a ranking per round and an overall one.
//
// A row counts when Row::Counts says so (a valid flight or a manual result with a round, not altered)
// and a later read has not replaced it. Its score is the estimated apex when the filter gave one, else
// the raw maximum (a flight sampled below 5 per second is not filtered), or the judge's manual value,
// rounded to one decimal as the fields show them: two flights that show the same height tie, whatever
// digits lie beyond what the judge sees. A competitor with more than one counting flight in a round
// that were not marked replaced scores the best of them. A file without a round is not ranked.
//
// Per round: the highest score first; equal scores share a place (1, 2, 2, 4) and are listed by
// competitor number.
// Overall: each competitor's best round, ties broken by the second best round (none ranks below any);
// competitors equal in both share a place and are listed by competitor number.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "contest/flight_row.h"

namespace alt::contest {

// The height a row scores, metres with one decimal; nothing when it does not count.
std::optional<double> RowScore(const Row& row);

struct RoundPlace {
    int place = 0; // 0: not ranked (a target class's round without a target)
    uint32_t competitor = 0;
    double score = 0.0;
    std::size_t row = 0; // the index of the scoring row in the rows ranked
    // A target class's round: the distance to the target in `distanceUnit` ("m" or "%"), nothing when the
    // round has no target; the unit is empty in other classes.
    std::optional<double> distance;
    std::string distanceUnit;
};

struct OverallPlace {
    int place = 0;
    uint32_t competitor = 0;
    double best = 0.0;
    int bestRound = 0;
    std::optional<double> second;
    std::optional<int> secondRound;
    std::map<int, double> rounds; // the competitor's score in each round they scored in

    // A ranking by class: the class, the roster's words, and the score under the class rule (the best
    // round, a sum, or a sum of distances to the targets). `scored` false: nothing counts yet, and
    // best/second are empty.
    std::string className, name, club, nation, team;
    std::optional<double> score;
    bool scored = true;

    // A target class: each round's distance to its target (metres or per cent as the class measures;
    // best and second stay altitudes, those of the rounds nearest their targets), whether every counted round
    // was flown ("2/3": flown of counted), and the rounds flown that have no target. place 0: not ranked,
    // nothing counts.
    std::map<int, double> distances;
    bool complete = true;
    int flown = 0, counted = 0;
    std::vector<int> noTarget;
    std::map<int, double> flyoff;       // a class with fly-off rounds: round -> the value flown in it
    std::vector<PenaltyMark> penalties; // the judge's, on the flights counted and on the total
};

// The rounds that hold at least one counting flight, ascending.
std::vector<int> RankedRounds(const std::vector<Row>& rows);

std::vector<RoundPlace> RankRound(const std::vector<Row>& rows, int round);
std::vector<OverallPlace> RankOverall(const std::vector<Row>& rows);

} // namespace alt::contest
