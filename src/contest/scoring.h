#pragma once
// How a class of a contest is scored and ranked. Altimeter-scored events differ: altitude classes count
// the best round (a point a metre), others add the best few rounds, target-altitude events score the
// distance to each round's target (lower is better), and championships rank teams by their best members.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace alt::contest {

enum class ScoringRule { Best, Sum, Target };
enum class RoundValue { Apex, Raw }; // the estimated apex (the raw maximum when the filter could not run)
enum class TargetMeasure { Metres, Percent };

struct ClassRule {
    std::string id;
    ScoringRule rule = ScoringRule::Best;
    RoundValue value = RoundValue::Apex;
    int decimals = 1;              // a round's value and the score are rounded to this
    std::optional<int> count;      // sum: rounds added; target: rounds counted (all with a target)
    std::map<int, double> targets; // target: round -> metres
    TargetMeasure measure = TargetMeasure::Metres;

    bool operator==(const ClassRule&) const = default;
};

// A round's value rounded as the class says (half away from zero).
double RoundToDecimals(double value, int decimals);

// What a competitor's counted flights give, round by round (already rounded values).
struct CompetitorRounds {
    uint32_t competitor = 0;
    std::map<int, double> rounds;
};

struct Standing {
    uint32_t competitor = 0;
    int place = 0;                 // shared places repeat; 1-based
    std::optional<double> score;   // nothing when no round counts
    bool complete = true;          // target: as many counted rounds as the class counts
    std::map<int, double> results; // round -> what the round scored (target: the distance to it)
};

// The class's ranking: best first, ties broken as the rule says, places shared when still equal; a
// competitor without a counted round comes last.
std::vector<Standing> RankClass(const ClassRule& rule, const std::vector<CompetitorRounds>& competitors);

struct TeamStanding {
    std::string team;
    int place = 0;
    std::optional<double> score;
    std::vector<uint32_t> members; // the counted members, best first
    bool complete = true;          // as many members with a score as the team size
};

// Teams of one class: the sum of each team's `size` best members' scores (lowest for target); a team
// short of members ranks after the complete ones. `teamOf` gives a competitor's team ("" for none).
std::vector<TeamStanding> RankTeams(const ClassRule& rule, int size, const std::vector<Standing>& standings,
                                    const std::function<std::string(uint32_t)>& teamOf);

} // namespace alt::contest
