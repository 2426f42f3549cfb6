#include "contest/scoring.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <string>
#include <string_view>

namespace alt::contest {

namespace {

constexpr int kDefaultSumCount = 2; // "the best two flights", the usual rule of summed events

// Target results are distances from the target, so the smaller one wins.
bool LowerIsBetter(const ClassRule& rule) {
    return rule.rule == ScoringRule::Target;
}

bool IsFlyoff(const ClassRule& rule, int round) {
    return std::find(rule.flyoff.begin(), rule.flyoff.end(), round) != rule.flyoff.end();
}

// The rule the fly-off rounds are ranked by: the class's own over the fly-off rounds alone (a drop class
// adds them all, a target class counts each of them).
ClassRule FlyoffRule(const ClassRule& rule) {
    ClassRule flyoff = rule;
    flyoff.flyoff.clear();
    if (rule.rule == ScoringRule::Drop) {
        flyoff.rule = ScoringRule::Sum;
        flyoff.count = static_cast<int>(rule.flyoff.size());
    }
    if (rule.rule == ScoringRule::Target) flyoff.count = static_cast<int>(rule.flyoff.size());
    return flyoff;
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
    if (a.standing.score.has_value() != b.standing.score.has_value()) return a.standing.score ? -1 : 1;
    if (!a.standing.score) return 0;
    if (rule.rule == ScoringRule::Target && rule.missing == MissingRound::Last) {
        // A competitor short of counted rounds ranks after every complete one; among them, more rounds first.
        if (a.standing.complete != b.standing.complete) return a.standing.complete ? -1 : 1;
        if (!a.standing.complete && a.standing.flown != b.standing.flown)
            return a.standing.flown > b.standing.flown ? -1 : 1;
    }
    if (*a.standing.score != *b.standing.score) return better(*a.standing.score, *b.standing.score) ? -1 : 1;
    // Ties: target by the best single round; the others by the best, the second best, the third, ...
    const std::size_t depth =
        rule.rule == ScoringRule::Target ? 1 : std::max(a.ordered.size(), b.ordered.size());
    for (std::size_t i = 0; i < depth; ++i) {
        const bool hasA = i < a.ordered.size(), hasB = i < b.ordered.size();
        if (hasA != hasB) return hasA ? -1 : 1;
        if (!hasA) break;
        if (a.ordered[i] != b.ordered[i]) return better(a.ordered[i], b.ordered[i]) ? -1 : 1;
    }
    return 0;
}

// `counted`: the rounds a target class counts (unused by the other rules).
Entry Score(const ClassRule& rule, const CompetitorRounds& competitor, const JudgedChanges& judged,
            std::size_t counted) {
    Entry entry;
    entry.standing.competitor = competitor.competitor;
    for (const auto& [round, value] : competitor.rounds) {
        if (IsFlyoff(rule, round)) {
            entry.standing.flyoff[round] = value; // only breaks a tie, see BreakTiesByFlyoff
            continue;
        }
        if (rule.rule != ScoringRule::Target) {
            entry.standing.results[round] = value;
            continue;
        }
        if (const auto distance = TargetDistance(rule, round, value)) {
            const auto added = judged.added.find(round);
            entry.standing.results[round] = added == judged.added.end()
                                                ? *distance
                                                : RoundToDecimals(*distance + added->second, rule.decimals);
        } else
            entry.standing.noTarget.push_back(round); // shown as such, never left out unsaid
    }
    for (const auto& [round, result] : entry.standing.results)
        entry.ordered.push_back(result);
    if (LowerIsBetter(rule))
        std::sort(entry.ordered.begin(), entry.ordered.end());
    else
        std::sort(entry.ordered.begin(), entry.ordered.end(), std::greater<>());
    if (rule.rule == ScoringRule::Target) {
        entry.standing.counted = static_cast<int>(counted);
        entry.standing.flown = static_cast<int>(std::min(counted, entry.ordered.size()));
        entry.standing.complete = entry.ordered.size() >= counted;
    }
    if (entry.ordered.empty()) return entry;

    if (rule.rule == ScoringRule::Drop) {
        // Every round of the class, one not flown as 0, but the worst `drop`.
        if (entry.ordered.size() < counted) entry.ordered.resize(counted, 0.0);
        counted =
            entry.ordered.size() -
            std::min<std::size_t>(entry.ordered.size() - 1, static_cast<std::size_t>(std::max(0, rule.drop)));
    }
    if (rule.rule == ScoringRule::Best) counted = 1;
    if (rule.rule == ScoringRule::Sum)
        counted = static_cast<std::size_t>(std::max(1, rule.count.value_or(kDefaultSumCount)));
    double sum = 0;
    for (std::size_t i = 0; i < std::min(counted, entry.ordered.size()); ++i)
        sum += entry.ordered[i];
    // A missing round adds nothing, or under the penalty rule its penalty.
    if (rule.rule == ScoringRule::Target && rule.missing == MissingRound::Penalty &&
        entry.ordered.size() < counted)
        sum += static_cast<double>(counted - entry.ordered.size()) * rule.missingPenalty;
    // The judge's points on the total; no score goes below 0.
    if (judged.adjustment != 0.0) sum = std::max(0.0, sum + judged.adjustment);
    entry.standing.score = RoundToDecimals(sum, rule.decimals);
    return entry;
}

// The rounds a target class counts: `count`, else every round with a target; those of a drop class:
// every round any of the class flew. Fly-off rounds are not among them.
std::size_t CountedRounds(const ClassRule& rule, const std::vector<CompetitorRounds>& competitors) {
    if (rule.rule == ScoringRule::Target && rule.count)
        return static_cast<std::size_t>(std::max(1, *rule.count));
    std::set<int> rounds;
    if (rule.rule == ScoringRule::Target)
        for (const auto& [round, height] : rule.targets)
            rounds.insert(round);
    if (rule.target || rule.rule == ScoringRule::Drop)
        for (const auto& competitor : competitors)
            for (const auto& [round, value] : competitor.rounds)
                rounds.insert(round);
    for (const int round : rule.flyoff)
        rounds.erase(round);
    return std::max<std::size_t>(1, rounds.size());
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
    if (!std::isfinite(value)) return value;
    decimals = std::clamp(decimals, 0, 6);
    constexpr int kDigits = 12;
    // "d.ddddddddddde+XX": the value's twelve significant digits as a judge writes them (to_chars knows
    // no locale, so a Polish decimal comma never gets in).
    char text[48];
    const auto written =
        std::to_chars(text, text + sizeof text, std::abs(value), std::chars_format::scientific, kDigits - 1);
    if (written.ec != std::errc()) return value;
    const std::string_view shown(text, static_cast<std::size_t>(written.ptr - text));
    const std::size_t mark = shown.find('e');
    if (mark == std::string_view::npos || mark != static_cast<std::size_t>(kDigits) + 1 || shown[1] != '.')
        return value;
    const std::string digits = std::string(1, shown[0]) + std::string(shown.substr(2, kDigits - 1));
    std::string_view exponentText = shown.substr(mark + 1);
    const bool negativeExponent = !exponentText.empty() && exponentText[0] == '-';
    if (!exponentText.empty() && (exponentText[0] == '-' || exponentText[0] == '+'))
        exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    if (negativeExponent) exponent = -exponent;
    const int kept = exponent + 1 + decimals; // the digits left of the cut
    if (kept >= kDigits) {
        double twelve = 0;
        std::from_chars(shown.data(), shown.data() + shown.size(), twelve);
        return value < 0 ? -twelve : twelve;
    }
    long long whole = 0;
    for (int i = 0; i < kept; ++i)
        whole = whole * 10 + (digits[static_cast<std::size_t>(i)] - '0');
    if (kept >= 0 && digits[static_cast<std::size_t>(kept)] >= '5') ++whole;
    if (whole == 0) return 0.0;
    // A whole number and a power of ten are exact: the quotient is the double nearest the decimal.
    const double rounded = static_cast<double>(whole) / std::pow(10.0, decimals);
    return value < 0 ? -rounded : rounded;
}

std::optional<double> TargetOfRound(const ClassRule& rule, int round) {
    const auto own = rule.targets.find(round);
    if (own != rule.targets.end()) return own->second;
    return rule.target;
}

std::optional<double> TargetDistance(const ClassRule& rule, int round, double value) {
    const auto target = TargetOfRound(rule, round);
    if (!target || *target <= 0) return std::nullopt;
    // The altitude is first taken as written, so that the distance is the one a judge works out.
    const double height = RoundToDecimals(value, rule.decimals + 3);
    const double distance = rule.measure == TargetMeasure::Metres
                                ? std::abs(height - *target)
                                : std::abs(height / *target * 100.0 - 100.0);
    return RoundToDecimals(distance, rule.decimals);
}

std::vector<Standing> RankClass(const ClassRule& rule, const std::vector<CompetitorRounds>& competitors,
                                const std::map<uint32_t, JudgedChanges>& judged) {
    static const JudgedChanges kNone;
    struct Ranked {
        Entry entry;
        int place = 0;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(competitors.size());
    const std::size_t counted = CountedRounds(rule, competitors);
    for (const auto& competitor : competitors) {
        const auto changes = judged.find(competitor.competitor);
        ranked.push_back(
            {Score(rule, competitor, changes == judged.end() ? kNone : changes->second, counted), 0});
    }
    // The same standing: the lower number first, so that equal places read in a fixed order.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.entry.standing.competitor < b.entry.standing.competitor;
    });
    Place(
        ranked, [&](const Ranked& a, const Ranked& b) { return Compare(rule, a.entry, b.entry); },
        &Ranked::place);
    if (!rule.flyoff.empty()) {
        // Each group still sharing one of the first places is ranked anew by its fly-off rounds alone.
        const ClassRule flyoffRule = FlyoffRule(rule);
        for (std::size_t first = 0; first < ranked.size();) {
            std::size_t end = first + 1;
            while (end < ranked.size() && ranked[end].place == ranked[first].place)
                ++end;
            const int shared = ranked[first].place;
            if (end - first > 1 && shared <= rule.flyoffPlaces && ranked[first].entry.standing.score) {
                std::vector<CompetitorRounds> group;
                for (std::size_t i = first; i < end; ++i)
                    group.push_back({ranked[i].entry.standing.competitor, ranked[i].entry.standing.flyoff});
                const std::vector<Standing> flyoff = RankClass(flyoffRule, group);
                int flewCount = 0;
                for (const Standing& s : flyoff)
                    flewCount += s.score ? 1 : 0;
                std::vector<Ranked> reordered;
                for (const Standing& s : flyoff) {
                    auto it =
                        std::find_if(ranked.begin() + static_cast<std::ptrdiff_t>(first),
                                     ranked.begin() + static_cast<std::ptrdiff_t>(end), [&](const Ranked& r) {
                                         return r.entry.standing.competitor == s.competitor;
                                     });
                    Ranked item = std::move(*it);
                    // One who flew no fly-off round shares the place after those who did.
                    item.place = shared + (s.score ? s.place - 1 : flewCount);
                    reordered.push_back(std::move(item));
                }
                std::move(reordered.begin(), reordered.end(),
                          ranked.begin() + static_cast<std::ptrdiff_t>(first));
            }
            first = end;
        }
    }
    std::vector<Standing> standings;
    standings.reserve(ranked.size());
    for (auto& item : ranked) {
        item.entry.standing.place = item.entry.standing.score ? item.place : 0;
        standings.push_back(std::move(item.entry.standing));
    }
    return standings;
}

std::vector<TeamStanding> RankTeams(const ClassRule& rule, int size, const std::vector<Standing>& standings,
                                    const std::function<std::string(uint32_t)>& teamOf) {
    const bool lower = LowerIsBetter(rule);
    const std::size_t wanted = static_cast<std::size_t>(std::max(1, size));
    std::map<std::string, std::vector<const Standing*>> members;
    for (const auto& standing : standings) {
        const std::string team = teamOf(standing.competitor);
        if (team.empty()) continue;
        auto& list = members[team];
        // A member short of rounds in a target class counts only when the penalty makes up for them.
        if (standing.score &&
            (rule.rule != ScoringRule::Target || standing.complete || rule.missing == MissingRound::Penalty))
            list.push_back(&standing);
    }
    std::vector<TeamStanding> teams;
    for (auto& [team, list] : members) {
        // `standings` is in ranking order: the first members are the best.
        TeamStanding standing;
        standing.team = team;
        standing.complete = list.size() >= wanted;
        double sum = 0;
        for (std::size_t i = 0; i < std::min(wanted, list.size()); ++i) {
            sum += *list[i]->score;
            standing.members.push_back(list[i]->competitor);
        }
        if (!list.empty()) standing.score = RoundToDecimals(sum, rule.decimals);
        teams.push_back(std::move(standing));
    }
    auto compare = [&](const TeamStanding& a, const TeamStanding& b) {
        if (a.score.has_value() != b.score.has_value()) return a.score ? -1 : 1;
        if (a.complete != b.complete) return a.complete ? -1 : 1;
        if (!a.complete && a.members.size() != b.members.size())
            return a.members.size() > b.members.size() ? -1 : 1;
        if (a.score && *a.score != *b.score)
            return (lower ? *a.score < *b.score : *a.score > *b.score) ? -1 : 1;
        return 0;
    };
    Place(teams, compare, &TeamStanding::place);
    for (TeamStanding& team : teams)
        if (!team.score) team.place = 0;
    return teams;
}

} // namespace alt::contest
