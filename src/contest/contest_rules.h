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
#include "core/json.h"
#include "core/texts.h"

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

struct RulesReading {
    ContestRules rules;
    std::vector<std::string> problems; // "contest.json: class 2 (TGT): ..."; the good classes still count
};

// The rules of contest.json's object (the rest of the file is not looked at here).
RulesReading ReadContestRules(const Json& contest, Language language);

// The rounds of day `day`; nothing when the contest has no such day.
const std::vector<int>* RoundsOfDay(const ContestRules& rules, int day);

// The rules as contest.json members ("classes", "teams", "days"), added to `contest`.
void WriteContestRules(const ContestRules& rules, Json& contest);

} // namespace alt::contest
