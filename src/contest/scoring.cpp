/*
 * Turns each competitor's round values into a score and a place, and the resulting standings into
 * team places. Score reduces the rounds to results sorted best first, Compare orders two
 * competitors by score and then by those results, and Place sorts and numbers, for competitors and
 * teams alike. RankTeams takes the first members it meets as a team's best, so it needs the
 * standings in the order RankClass returns them. Scores are rounded before they are compared, so
 * places follow from the rounded numbers.
 */
#include "contest/scoring.h"

#include <algorithm>
#include <cmath>

namespace alt::contest {

namespace {

constexpr int kDefaultSumCount = 2; // "the best two flights", the usual rule of summed events

// Target results are distances from the target, so the smaller one wins.
bool LowerIsBetter(const ClassRule& rule) {
    return rule.rule == ScoringRule::Target;
}

// One competitor's standing with what breaks its ties: the results ordered best first.
struct Entry {
    Standing standing;
    std::vector<double> ordered;
};

// Negative when `a` ranks before `b`, zero when they share a place.
int Compare(const ClassRule& rule, const Entry& a, const Entry& b) {
    const bool lower = LowerIsBetter(rule);
    auto better = [lower](double x, double y) { return lower ? x < y : x > y; };
    // Whoever has no score goes last, and two without a score share a place.
    if (a.standing.score.has_value() != b.standing.score.has_value()) return a.standing.score ? -1 : 1;
    if (!a.standing.score) return 0;
    // This has to come before the scores are compared. A missing round adds nothing to the sum, so
    // a single round 3 m off would otherwise beat two rounds 2 m off each, 3 against 4.
    if (rule.rule == ScoringRule::Target) {
        // A competitor short of counted rounds ranks after every complete one; among them, more rounds first.
        if (a.standing.complete != b.standing.complete) return a.standing.complete ? -1 : 1;
        if (!a.standing.complete && a.ordered.size() != b.ordered.size())
            return a.ordered.size() > b.ordered.size() ? -1 : 1;
    }
    if (*a.standing.score != *b.standing.score) return better(*a.standing.score, *b.standing.score) ? -1 : 1;
    // Ties: target by the best single round; the others by the best, the second best, the third, ...
    const std::size_t depth =
        rule.rule == ScoringRule::Target ? 1 : std::max(a.ordered.size(), b.ordered.size());
    // Results beyond the counted ones take part: with two counted, 100, 80, 50 and 100, 80, 40
    // both score 180, and the third result puts the 50 first. Having a further result beats having
    // none.
    for (std::size_t i = 0; i < depth; ++i) {
        const bool hasA = i < a.ordered.size(), hasB = i < b.ordered.size();
        if (hasA != hasB) return hasA ? -1 : 1;
        if (!hasA) break;
        if (a.ordered[i] != b.ordered[i]) return better(a.ordered[i], b.ordered[i]) ? -1 : 1;
    }
    return 0;
}

Entry Score(const ClassRule& rule, const CompetitorRounds& competitor) {
    Entry entry;
    entry.standing.competitor = competitor.competitor;
    for (const auto& [round, value] : competitor.rounds) {
        if (rule.rule != ScoringRule::Target) {
            entry.standing.results[round] = value;
            continue;
        }
        const auto target = rule.targets.find(round);
        if (target == rule.targets.end()) continue; // a round without a target does not count
        // In metres, 95 against a target of 100 is 5 off. In percent, 190 against 200 is 95 % of
        // the target, so also 5 off.
        const double distance = rule.measure == TargetMeasure::Metres
                                    ? std::abs(value - target->second)
                                    : std::abs(value / target->second * 100.0 - 100.0);
        // Rounded per round, so sums and tie-breaks in a target class use the rounded distances;
        // the other rules keep the raw values and round only the score.
        entry.standing.results[round] = RoundToDecimals(distance, rule.decimals);
    }
    for (const auto& [round, result] : entry.standing.results)
        entry.ordered.push_back(result);
    if (LowerIsBetter(rule))
        std::sort(entry.ordered.begin(), entry.ordered.end());
    else
        std::sort(entry.ordered.begin(), entry.ordered.end(), std::greater<>());
    // The score stays empty here. A sum of 0 would be the best possible one in a target class.
    if (entry.ordered.empty()) return entry;

    // One result counts unless the rule is Sum or Target.
    std::size_t counted = 1;
    if (rule.rule == ScoringRule::Sum)
        counted = static_cast<std::size_t>(std::max(1, rule.count.value_or(kDefaultSumCount)));
    if (rule.rule == ScoringRule::Target) {
        // Without a count, every round with a target is needed: with 3 targets and 2 rounds flown
        // the score is the sum of those two, but the standing is not complete.
        counted =
            static_cast<std::size_t>(std::max(1, rule.count.value_or(static_cast<int>(rule.targets.size()))));
        entry.standing.complete = entry.ordered.size() >= counted;
    }
    double sum = 0;
    for (std::size_t i = 0; i < std::min(counted, entry.ordered.size()); ++i)
        sum += entry.ordered[i]; // a missing round adds nothing
    entry.standing.score = RoundToDecimals(sum, rule.decimals);
    return entry;
}

// Equal items share a place and the next one skips ahead, as in 1, 2, 2, 4. The sort is stable, so
// items with equal places keep the order in which the caller passed them.
template <typename Item, typename Comparison>
void Place(std::vector<Item>& items, Comparison compare, int Item::*place) {
    std::stable_sort(items.begin(), items.end(),
                     [&](const Item& a, const Item& b) { return compare(a, b) < 0; });
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].*place =
            i > 0 && compare(items[i - 1], items[i]) == 0 ? items[i - 1].*place : static_cast<int>(i) + 1;
}

} // namespace

double RoundToDecimals(double value, int decimals) {
    // With one decimal, 12.34 is scaled to 123.4, rounded to 123 and returned as 12.3; halves
    // round away from zero. A value whose scaled form is not finite comes back unrounded.
    const double scale = std::pow(10.0, std::clamp(decimals, 0, 6));
    const double scaled = std::round(value * scale);
    return std::isfinite(scaled) ? scaled / scale : value;
}

std::vector<Standing> RankClass(const ClassRule& rule, const std::vector<CompetitorRounds>& competitors) {
    struct Ranked {
        Entry entry;
        int place = 0;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(competitors.size());
    for (const auto& competitor : competitors)
        ranked.push_back({Score(rule, competitor), 0});
    // The same standing: the lower number first, so that equal places read in a fixed order.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.entry.standing.competitor < b.entry.standing.competitor;
    });
    Place(
        ranked, [&](const Ranked& a, const Ranked& b) { return Compare(rule, a.entry, b.entry); },
        &Ranked::place);
    std::vector<Standing> standings;
    standings.reserve(ranked.size());
    for (auto& item : ranked) {
        item.entry.standing.place = item.place;
        standings.push_back(std::move(item.entry.standing));
    }
    return standings;
}

std::vector<TeamStanding> RankTeams(const ClassRule& rule, int size, const std::vector<Standing>& standings,
                                    const std::function<std::string(uint32_t)>& teamOf) {
    const bool lower = LowerIsBetter(rule);
    const std::size_t wanted = static_cast<std::size_t>(std::max(1, size));
    // The map sorts teams by name, and that order remains among teams that share a place. The
    // lists point into `standings`, which must stay unchanged meanwhile.
    std::map<std::string, std::vector<const Standing*>> members;
    for (const auto& standing : standings) {
        const std::string team = teamOf(standing.competitor);
        if (team.empty()) continue;
        // Looking the team up creates it, so it is listed even when none of its members enters the
        // list; it then has no score.
        auto& list = members[team];
        // A member short of rounds in a target class still scores, but after the complete ones.
        if (standing.score && (rule.rule != ScoringRule::Target || standing.complete))
            list.push_back(&standing);
    }
    std::vector<TeamStanding> teams;
    for (auto& [team, list] : members) {
        // `standings` is in ranking order: the first members are the best.
        TeamStanding standing;
        standing.team = team;
        standing.complete = list.size() >= wanted;
        double sum = 0;
        // A team with fewer members than wanted is summed over those it has: 2 of 3 give a score,
        // but `complete` is false.
        for (std::size_t i = 0; i < std::min(wanted, list.size()); ++i) {
            sum += *list[i]->score;
            standing.members.push_back(list[i]->competitor);
        }
        if (!list.empty()) standing.score = RoundToDecimals(sum, rule.decimals);
        teams.push_back(std::move(standing));
    }
    auto compare = [&](const TeamStanding& a, const TeamStanding& b) {
        if (a.score.has_value() != b.score.has_value()) return a.score ? -1 : 1;
        // Complete teams go first, whatever the sums, because a sum over fewer members does not
        // compare with a full one and would look better where lower wins.
        if (a.complete != b.complete) return a.complete ? -1 : 1;
        if (!a.complete && a.members.size() != b.members.size())
            return a.members.size() > b.members.size() ? -1 : 1;
        if (a.score && *a.score != *b.score)
            return (lower ? *a.score < *b.score : *a.score > *b.score) ? -1 : 1;
        return 0;
    };
    Place(teams, compare, &TeamStanding::place);
    return teams;
}

} // namespace alt::contest
