#pragma once
// The scoring part of contest.json: its classes, each with its rule, and the teams' size. A contest
// without classes is one class scored as the best round, as before classes existed.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/flight_name.h"
#include "contest/scoring.h"
#include "core/enum_names.h"
#include "core/json.h"

namespace alt::contest {

inline constexpr std::size_t kClassLimit = 100;
inline constexpr int kTeamSizeLimit = 20;

// A contest's day: its number and the rounds flown on it.
using ContestDays = std::map<int, std::vector<int>>;

struct ContestRules {
    std::vector<ClassRule> classes; // empty: one class, the best round
    std::optional<int> teamSize;    // teams ranked when given
    ContestDays days;               // empty: the contest is not split into days

    const ClassRule* Find(std::string_view id) const;
    std::vector<std::string> ClassIds() const;
    bool operator==(const ContestRules&) const = default;
};

// What of contest.json's rules cannot be used, as a code; the words are made where it is shown.
enum class RulesProblemCode {
    ClassesNotList,
    TooManyClasses,
    ClassNotObject,
    BadId,
    SameId,
    BadRule,  // detail: the name given
    BadValue, // detail: the name given
    BadDecimals,
    BadCount,
    BadMeasure, // detail: the name given
    BadTargets,
    NoTargets,
    BadTarget,
    BadMissing, // detail: the name given
    BadPenalty,
    NoPenalty,
    BadDrop,
    NoDrop,
    DropElsewhere,
    BadFlyoff,
    BadFlyoffPlaces,
    FlyoffIsNormal, // `day` and `round`
    BadDays,
    RoundTwice, // `round`
    BadTeams,
};

constexpr std::string_view NameOf(RulesProblemCode code) {
    switch (code) {
    case RulesProblemCode::ClassesNotList:
        return "classes_not_list";
    case RulesProblemCode::TooManyClasses:
        return "too_many_classes";
    case RulesProblemCode::ClassNotObject:
        return "class_not_object";
    case RulesProblemCode::BadId:
        return "bad_id";
    case RulesProblemCode::SameId:
        return "same_id";
    case RulesProblemCode::BadRule:
        return "bad_rule";
    case RulesProblemCode::BadValue:
        return "bad_value";
    case RulesProblemCode::BadDecimals:
        return "bad_decimals";
    case RulesProblemCode::BadCount:
        return "bad_count";
    case RulesProblemCode::BadMeasure:
        return "bad_measure";
    case RulesProblemCode::BadTargets:
        return "bad_targets";
    case RulesProblemCode::NoTargets:
        return "no_targets";
    case RulesProblemCode::BadTarget:
        return "bad_target";
    case RulesProblemCode::BadMissing:
        return "bad_missing";
    case RulesProblemCode::BadPenalty:
        return "bad_penalty";
    case RulesProblemCode::NoPenalty:
        return "no_penalty";
    case RulesProblemCode::BadDrop:
        return "bad_drop";
    case RulesProblemCode::NoDrop:
        return "no_drop";
    case RulesProblemCode::DropElsewhere:
        return "drop_elsewhere";
    case RulesProblemCode::BadFlyoff:
        return "bad_flyoff";
    case RulesProblemCode::BadFlyoffPlaces:
        return "bad_flyoff_places";
    case RulesProblemCode::FlyoffIsNormal:
        return "flyoff_is_normal";
    case RulesProblemCode::BadDays:
        return "bad_days";
    case RulesProblemCode::RoundTwice:
        return "round_twice";
    case RulesProblemCode::BadTeams:
        return "bad_teams";
    }
    return {};
}

struct RulesProblem {
    RulesProblemCode code = RulesProblemCode::ClassNotObject;
    std::size_t classIndex = 0; // the class it concerns, counted from 1; 0 for the contest's own members
    std::string classId{};      // that class's id, when it has one
    std::string detail{};
    int day = 0, round = 0;
    bool operator==(const RulesProblem&) const = default;
};

struct RulesReading {
    ContestRules rules;
    std::vector<RulesProblem> problems; // each of contest.json; the good classes still count
};

// The rules of contest.json's object (the rest of the file is not looked at here).
RulesReading ReadContestRules(const Json& contest);

// The rounds of day `day`; nothing when the contest has no such day.
const std::vector<int>* RoundsOfDay(const ContestRules& rules, int day);

// The rules as contest.json members ("classes", "teams", "days"), added to `contest`.
void WriteContestRules(const ContestRules& rules, Json& contest);

} // namespace alt::contest
