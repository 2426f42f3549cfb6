#pragma once
// How a class of a contest is scored and ranked. Altimeter-scored events differ: altitude classes count
// the best round (a point a metre), others add the best few rounds or all but the worst few, target-altitude
// events score the distance to each round's target (lower is better), fly-off rounds separate those tied
// at the top, and championships rank teams by their best members.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/enum_names.h"

namespace alt::contest {

// Each enum with its names as contest.json holds them (core/enum_names.h): a value added without its
// name does not build.
// Drop: every round of the class but the worst `drop`, a round not flown counting as 0.
enum class ScoringRule { Best, Sum, Target, Drop };
constexpr std::string_view NameOf(ScoringRule rule) {
    switch (rule) {
    case ScoringRule::Best:
        return "best";
    case ScoringRule::Sum:
        return "sum";
    case ScoringRule::Target:
        return "target";
    case ScoringRule::Drop:
        return "drop";
    }
    return {};
}
inline constexpr auto kScoringRules = EnumValues<ScoringRule, NameOf>();

// The estimated apex (the raw maximum when the filter could not run), the raw maximum, or the robust
// apex (the filter's, then the raw maximum, when it could not be made).
enum class RoundValue { Apex, Raw, Robust };
constexpr std::string_view NameOf(RoundValue value) {
    switch (value) {
    case RoundValue::Apex:
        return "apex";
    case RoundValue::Raw:
        return "raw";
    case RoundValue::Robust:
        return "robust";
    }
    return {};
}
inline constexpr auto kRoundValues = EnumValues<RoundValue, NameOf>();

enum class TargetMeasure { Metres, Percent };
constexpr std::string_view NameOf(TargetMeasure measure) {
    switch (measure) {
    case TargetMeasure::Metres:
        return "metres"; // "meters" is read as well
    case TargetMeasure::Percent:
        return "percent";
    }
    return {};
}
inline constexpr auto kTargetMeasures = EnumValues<TargetMeasure, NameOf>();

// How a target class counts a round not flown: the series ranks after every complete one, or each
// missing round adds a penalty distance.
enum class MissingRound { Last, Penalty };
constexpr std::string_view NameOf(MissingRound missing) {
    switch (missing) {
    case MissingRound::Last:
        return "last";
    case MissingRound::Penalty:
        return "penalty";
    }
    return {};
}
inline constexpr auto kMissingRounds = EnumValues<MissingRound, NameOf>();

// The value of enum E named `name` in contest.json; nothing for a name none has.
template <class E> constexpr std::optional<E> Named(std::string_view name) {
    return EnumNamed<E, NameOf>(name);
}

struct ClassRule {
    std::string id;
    ScoringRule rule = ScoringRule::Best;
    RoundValue value = RoundValue::Apex;
    int decimals = 1;              // a round's value and the score are rounded to this
    std::optional<int> count;      // sum: rounds added; target: rounds counted (all with a target)
    std::map<int, double> targets; // target: round -> metres
    std::optional<double> target;  // target: the metres of every round not in `targets`
    TargetMeasure measure = TargetMeasure::Metres;
    MissingRound missing = MissingRound::Last;
    double missingPenalty = 0.0; // penalty: added for each missing round, in metres or per cent as measured
    int drop = 0;                // drop: the worst rounds left out
    std::vector<int> flyoff;     // rounds that only break a tie at the top; they count in no score
    int flyoffPlaces = 1;        // the fly-off separates those sharing the first this many places

    bool operator==(const ClassRule&) const = default;
};

// A round's value rounded as the class says: half away from zero on its decimal digits as written
// (25.05 gives 25.1, although its nearest double lies just below), the binary tail beyond twelve
// significant digits left out.
double RoundToDecimals(double value, int decimals);

// The target of a round under `rule`: its own, else the class's one for every round; nothing when the
// round has none.
std::optional<double> TargetOfRound(const ClassRule& rule, int round);

// A round's distance to its target under `rule`, rounded as the class says; nothing without a target.
std::optional<double> TargetDistance(const ClassRule& rule, int round, double value);

// What a competitor's counted flights give, round by round (already rounded values).
struct CompetitorRounds {
    uint32_t competitor = 0;
    std::map<int, double> rounds;
};

// What the judge's penalties and bonuses change of a competitor's score beyond the rounds' values.
struct JudgedChanges {
    std::map<int, double> added; // target: round -> what they add to its distance
    double adjustment = 0.0;     // added to the score (bonuses, points off; a target class's signed so)
};

struct Standing {
    uint32_t competitor = 0;
    int place = 0;                 // shared places repeat; 1-based; 0: not ranked (no round counts)
    std::optional<double> score;   // nothing when no round counts
    bool complete = true;          // target: as many counted rounds as the class counts
    std::map<int, double> results; // round -> what the round scored (target: the distance to it)
    int flown = 0;                 // target: the counted rounds flown (at most `counted`)
    int counted = 0;               // target: the rounds the class counts
    std::vector<int> noTarget;     // target: rounds flown that have no target, so count nothing
    std::map<int, double> flyoff;  // fly-off round -> the value flown in it
};

// The class's ranking: best first, ties broken as the rule says, places shared when still equal; a
// competitor without a counted round is listed last without a place. A target class counts `count`
// rounds, else every round with a target (with one target for every round: every round any of the class
// flew); a round not flown makes the series incomplete and counts as the class's `missing` says. A drop
// class adds every round any of the class flew but its worst `drop`, a round not flown giving 0. Those
// still sharing one of the first `flyoffPlaces` places are then ranked among themselves by the fly-off
// rounds under the class's own rule (best, the sum of the best, the sum of every fly-off round for drop,
// the distances for target); one who flew no fly-off round ranks after those who did, and every other
// place stays as it was.
// `judged`: by competitor, what penalties and bonuses change (none when absent).
std::vector<Standing> RankClass(const ClassRule& rule, const std::vector<CompetitorRounds>& competitors,
                                const std::map<uint32_t, JudgedChanges>& judged = {});

struct TeamStanding {
    std::string team;
    int place = 0;
    std::optional<double> score;
    std::vector<uint32_t> members; // the counted members, best first
    bool complete = true;          // as many members with a score as the team size
};

// Teams of one class: the sum of each team's `size` best members' scores (lowest for target); a team
// short of members ranks after the complete ones, a team with no member's score has no place. `teamOf` gives
// a competitor's team ("" for none).
std::vector<TeamStanding> RankTeams(const ClassRule& rule, int size, const std::vector<Standing>& standings,
                                    const std::function<std::string(uint32_t)>& teamOf);

} // namespace alt::contest
