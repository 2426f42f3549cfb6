// The ranking rules as tables: which flights count, the score a flight gets, places per round and
// overall with their ties.
#include "contest/ranking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace alt::contest {
namespace {

// A counting flight, unless changed.
Row Flight(int round, uint32_t competitor, std::optional<double> apex, std::optional<double> raw = 100.0) {
    // Apex and raw maximum differ by default (raw is 100.0), so an expected score tells which of
    // the two was used. Without an apex the confidence is -1, as for a flight that was not
    // filtered.
    Row r;
    r.round = round;
    r.competitor = competitor;
    r.apexM = apex;
    r.rawMaxM = raw;
    r.confidence = apex ? 1 : -1;
    r.file = "R" + std::to_string(round) + "_Z" + std::to_string(competitor);
    return r;
}

// Takes the row by value and returns the changed copy, so it can wrap Flight inside a case table.
// The heights stay in place: Void(Flight(1, 1, 150.0)) still carries 150.0, and only the flag can
// keep it from counting.
Row Void(Row r) {
    r.voided = true;
    return r;
}

// Like Void, this keeps the heights, so a missing score comes from the problem alone and not from
// an absent measurement.
Row Problem(Row r) {
    r.problem = RowProblem::NoMeasurement;
    return r;
}

TEST(Ranking, WhatAFlightScores) {
    struct Case {
        Row row;
        std::optional<double> score;
    };
    // The rounding cases pin the method. 150.25 is exact in binary, so it is a true tie and goes
    // up to 150.3, where rounding to even would give 150.2. The double for 1.15 lies just below it
    // and must give 1.1; multiplying it by ten first yields exactly 11.5, which would round to
    // 1.2. A NaN apex gives no score, even though the row still has a raw maximum of 100.0.
    const Case cases[] = {
        {Flight(1, 1, 150.26), 150.3},             // the apex, to one decimal as the field shows it
        {Flight(1, 1, 150.25), 150.3},             // halves away from zero
        {Flight(1, 1, 1.15), 1.1},                 // the double below 1.15 shows 1.1
        {Flight(1, 1, std::nullopt, 95.04), 95.0}, // not filtered: the raw maximum
        {Flight(1, 1, 150.0, std::nullopt), 150.0},
        {Flight(1, 1, std::nullopt, std::nullopt), std::nullopt},
        {Void(Flight(1, 1, 150.0)), std::nullopt},
        {Problem(Flight(1, 1, 150.0)), std::nullopt},
        {Flight(1, 1, std::numeric_limits<double>::quiet_NaN()), std::nullopt},
    };
    // Scores are compared exactly, without a tolerance, so RowScore must return the very double
    // that the decimal literal gives. In the failure text, -1 stands for a height that is missing.
    for (const Case& c : cases) {
        EXPECT_EQ(RowScore(c.row), c.score) << c.row.apexM.value_or(-1) << " " << c.row.rawMaxM.value_or(-1);
    }
}

// The position in the expected list matters as well as the place number, because tied competitors
// share a number but still have a fixed order.
struct Expected {
    int place;
    uint32_t competitor;
    double score;
};

TEST(Ranking, PerRound) {
    struct Case {
        const char* what;
        std::vector<Row> rows;
        int round;
        std::vector<Expected> places;
    };
    // Ties are decided on the rounded score, not on the measured one: 140.04 and 139.96 both
    // become 140.0 and share place 2. Competitor 4 is listed before 9 although 9 comes first in
    // the input, and the next competitor gets place 4, not 3. Asking for round 0 gives an empty
    // list even when a row carries that round.
    const Case cases[] = {
        {"highest first; other rounds, void and broken files do not count",
         {Flight(1, 3, 120.0), Flight(1, 1, 150.0), Flight(2, 2, 300.0), Void(Flight(1, 4, 400.0)),
          Problem(Flight(1, 5, 500.0)), Flight(1, 2, 130.0)},
         1,
         {{1, 1, 150.0}, {2, 2, 130.0}, {3, 3, 120.0}}},
        {"equal shown heights share a place, listed by competitor; the next place is skipped",
         {Flight(1, 9, 140.04), Flight(1, 4, 139.96), Flight(1, 7, 150.0), Flight(1, 1, 100.0)},
         1,
         {{1, 7, 150.0}, {2, 4, 140.0}, {2, 9, 140.0}, {4, 1, 100.0}}},
        {"two counting flights of one competitor in a round: the better one",
         {Flight(1, 1, 120.0), Flight(1, 1, 160.0), Flight(1, 2, 150.0)},
         1,
         {{1, 1, 160.0}, {2, 2, 150.0}}},
        {"a flight the filter left alone scores its raw maximum",
         {Flight(1, 1, std::nullopt, 155.0), Flight(1, 2, 150.0, 170.0)},
         1,
         {{1, 1, 155.0}, {2, 2, 150.0}}},
        {"a file without a round (round 0) is not ranked", {Flight(0, 5, 80.0), Flight(1, 5, 90.0)}, 0, {}},
        {"a round without flights", {Flight(1, 1, 100.0)}, 2, {}},
    };
    for (const Case& c : cases) {
        const auto places = RankRound(c.rows, c.round);
        // The sizes must match before the loop indexes both lists; ASSERT ends the test here if
        // they do not.
        ASSERT_EQ(places.size(), c.places.size()) << c.what;
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].place, c.places[i].place) << c.what << " #" << i;
            EXPECT_EQ(places[i].competitor, c.places[i].competitor) << c.what << " #" << i;
            EXPECT_EQ(places[i].score, c.places[i].score) << c.what << " #" << i;
            // The row member is an index into the rows passed in, so it is valid only for that
            // vector in its present order.
            EXPECT_EQ(c.rows[places[i].row].competitor, places[i].competitor) << c.what << " #" << i;
        }
    }
}

TEST(Ranking, Overall) {
    // The second best is optional because a competitor may have a single counting flight. It has
    // to stay distinct from a low score, since its absence ranks below any score.
    struct Place {
        int place;
        uint32_t competitor;
        double best;
        int bestRound;
        std::optional<double> second;
    };
    struct Case {
        const char* what;
        std::vector<Row> rows;
        std::vector<Place> places;
    };
    // The round of the best flight plays no part in a tie. Competitor 8 has 150 in round 1 and 120
    // in round 2, competitor 3 the reverse; both take place 1, and the next competitor gets place
    // 3. In the last case the round 2 flight is given first, so the expected best round of 1
    // cannot come from input order.
    const Case cases[] = {
        {"the best round counts",
         {Flight(1, 1, 100.0), Flight(2, 1, 180.0), Flight(1, 2, 170.0), Flight(2, 2, 90.0)},
         {{1, 1, 180.0, 2, 100.0}, {2, 2, 170.0, 1, 90.0}}},
        {"equal best: the second best decides, none ranks below any",
         {Flight(1, 1, 150.0), Flight(2, 1, 120.0), Flight(1, 2, 150.0), Flight(2, 2, 130.0),
          Flight(1, 3, 150.0)},
         {{1, 2, 150.0, 1, 130.0}, {2, 1, 150.0, 1, 120.0}, {3, 3, 150.0, 1, std::nullopt}}},
        {"equal in both: one place, by competitor number",
         {Flight(1, 8, 150.0), Flight(2, 8, 120.0), Flight(1, 3, 120.0), Flight(2, 3, 150.0),
          Flight(1, 5, 10.0)},
         {{1, 3, 150.0, 2, 120.0}, {1, 8, 150.0, 1, 120.0}, {3, 5, 10.0, 1, std::nullopt}}},
        {"a voided best round gives way to the next",
         {Void(Flight(1, 1, 300.0)), Flight(2, 1, 140.0), Flight(1, 2, 150.0)},
         {{1, 2, 150.0, 1, std::nullopt}, {2, 1, 140.0, 2, std::nullopt}}},
        {"only void or broken flights: not ranked",
         {Void(Flight(1, 1, 300.0)), Problem(Flight(1, 2, 200.0))},
         {}},
        {"equal scores in two rounds: the earlier round is the best, the other the second",
         {Flight(2, 1, 150.0), Flight(1, 1, 150.0)},
         {{1, 1, 150.0, 1, 150.0}}},
    };
    for (const Case& c : cases) {
        const auto places = RankOverall(c.rows);
        ASSERT_EQ(places.size(), c.places.size()) << c.what;
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].place, c.places[i].place) << c.what << " #" << i;
            EXPECT_EQ(places[i].competitor, c.places[i].competitor) << c.what << " #" << i;
            EXPECT_EQ(places[i].best, c.places[i].best) << c.what << " #" << i;
            EXPECT_EQ(places[i].bestRound, c.places[i].bestRound) << c.what << " #" << i;
            // Two empty optionals compare equal, so this also checks that a missing second score
            // is reported as missing and not as zero.
            EXPECT_EQ(places[i].second, c.places[i].second) << c.what << " #" << i;
        }
    }
}

TEST(Ranking, RoundsWithCountingFlights) {
    // Round 3 comes first and occurs twice, and round 2 has only a void flight. The result must
    // therefore be sorted, free of duplicates and without round 2.
    const std::vector<Row> rows{Flight(3, 1, 1.0), Flight(1, 1, 1.0), Void(Flight(2, 1, 1.0)),
                                Flight(3, 2, 1.0)};
    EXPECT_EQ(RankedRounds(rows), (std::vector<int>{1, 3}));
}

} // namespace
} // namespace alt::contest
