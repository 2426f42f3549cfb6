/*
 * Turns contest rows into places, per round and overall. RowScore decides whether a row counts and
 * what it scores; BestInRound reduces a round to one score for each competitor, and both rankings
 * build on that. Scores are compared with == and >, which works for ties because ToTenths has
 * already brought them to the tenth shown.
 */
#include "contest/ranking.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <string>

#include "core/format.h"

namespace alt::contest {

namespace {

// The height as the field shows it ("0.0", halves away from zero), read back.
double ToTenths(double metres) {
    // Heights shown alike become the same double: 123.36 and 123.44 both pass through "123.4". If
    // the text does not parse, the value stays 0.0.
    const std::string shown = FormatOneDecimal(metres);
    double value = 0.0;
    std::from_chars(shown.data(), shown.data() + shown.size(), value);
    return value;
}

// Best score of each competitor in a round, with its row.
std::map<uint32_t, std::pair<double, std::size_t>> BestInRound(const std::vector<Row>& rows, int round) {
    std::map<uint32_t, std::pair<double, std::size_t>> best;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].round != round) continue;
        const auto score = RowScore(rows[i]);
        if (!score) continue;
        const auto found = best.find(rows[i].competitor);
        // Only a higher score displaces the one held, so between equal flights the earlier row is
        // kept.
        if (found == best.end() || *score > found->second.first) best[rows[i].competitor] = {*score, i};
    }
    return best;
}

} // namespace

std::optional<double> RowScore(const Row& row) {
    if (!row.Counts() || row.replaced) return std::nullopt;
    // The choice depends on whether a value is present, not on whether it is usable: an apex that
    // is not finite gives no score, even with a raw maximum beside it.
    const std::optional<double>& height = row.status == RowStatus::Manual ? row.manualM
                                          : row.apexM                     ? row.apexM
                                                                          : row.rawMaxM;
    if (!height || !std::isfinite(*height)) return std::nullopt;
    return ToTenths(*height);
}

std::vector<int> RankedRounds(const std::vector<Row>& rows) {
    std::set<int> rounds;
    for (const Row& row : rows)
        if (RowScore(row)) rounds.insert(row.round);
    return {rounds.begin(), rounds.end()};
}

std::vector<RoundPlace> RankRound(const std::vector<Row>& rows, int round) {
    std::vector<RoundPlace> places;
    for (const auto& [competitor, best] : BestInRound(rows, round)) {
        RoundPlace place;
        place.competitor = competitor;
        place.score = best.first;
        // An index into the `rows` passed in, valid only while the caller keeps that vector in the
        // same order.
        place.row = best.second;
        places.push_back(std::move(place));
    }
    // The map gave them by competitor number; a stable sort keeps that order among equal scores.
    std::stable_sort(places.begin(), places.end(),
                     [](const RoundPlace& a, const RoundPlace& b) { return a.score > b.score; });
    // Scores 120.0, 120.0 and 95.5 give 1, 1 and 3: a tie copies the place before it, and the next
    // takes its position in the list.
    for (std::size_t i = 0; i < places.size(); ++i)
        places[i].place =
            i > 0 && places[i].score == places[i - 1].score ? places[i - 1].place : static_cast<int>(i) + 1;
    return places;
}

std::vector<OverallPlace> RankOverall(const std::vector<Row>& rows) {
    std::map<uint32_t, OverallPlace> byCompetitor;
    for (const int round : RankedRounds(rows))
        for (const auto& [competitor, best] : BestInRound(rows, round)) {
            OverallPlace& p = byCompetitor[competitor];
            p.competitor = competitor;
            p.rounds[round] = best.first;
        }
    std::vector<OverallPlace> places;
    for (auto& [competitor, p] : byCompetitor) {
        // Highest first; on equal scores the earlier round is named.
        std::vector<std::pair<double, int>> scores;
        for (const auto& [round, score] : p.rounds)
            scores.emplace_back(score, round);
        std::stable_sort(scores.begin(), scores.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        // Never empty: a competitor enters the map only together with a round's score.
        p.best = scores[0].first;
        p.bestRound = scores[0].second;
        if (scores.size() > 1) {
            p.second = scores[1].first;
            p.secondRound = scores[1].second;
        }
        p.score = p.best;
        places.push_back(std::move(p));
    }
    // A missing second round ranks below even a second of 0.0. When neither of two competitors is
    // ahead of the other, they are tied.
    const auto ahead = [](const OverallPlace& a, const OverallPlace& b) {
        if (a.best != b.best) return a.best > b.best;
        if (a.second.has_value() != b.second.has_value()) return a.second.has_value();
        return a.second && *a.second > *b.second;
    };
    std::stable_sort(places.begin(), places.end(), ahead);
    // After the sort, a competitor not behind the previous one is equal to it. With best 100.0 for
    // all and seconds of 90.0, 90.0 and none, the places are 1, 1 and 3.
    for (std::size_t i = 0; i < places.size(); ++i)
        places[i].place =
            i > 0 && !ahead(places[i - 1], places[i]) ? places[i - 1].place : static_cast<int>(i) + 1;
    return places;
}

} // namespace alt::contest
