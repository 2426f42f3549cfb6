#pragma once
// The classes-and-scoring dialog without a toolkit: one row per class as the judge edits it, turned into
// contest.json's rules and checked by the same reader that reads the file, so the dialog can never write
// rules the folder would refuse.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contest/contest_rules.h"
#include "contest/roster.h"
#include "core/language.h"
#include "ui/logic/window_model.h"

namespace alt::ui {

struct ClassRuleRow {
    std::string id;
    int rule = 0;        // 0 best, 1 sum, 2 target, 3 drop: the dialog's list
    int value = 0;       // 0 the estimated apex, 1 the raw maximum, 2 the robust apex
    int decimals = 1;    // 0..3
    int count = 0;       // rounds added or counted; 0: the rule's default
    std::string targets; // "1:250 2:300", round:metres; "*:200" for every other round
    int measure = 0;     // 0 metres, 1 per cent
    // A missing round (contest.json's "missing"), kept as the file has it: 0 last, 1 a penalty.
    int missing = 0;
    double missingPenalty = 0;
    int drop = 0;         // drop: the worst rounds left out
    std::string flyoff{}; // "11 12": the class's fly-off rounds
    int flyoffPlaces = 1;
};

struct ClassRulesForm {
    std::vector<ClassRuleRow> rows;
    int teamSize = 0;                       // 0: no team ranking
    std::vector<std::string> rosterClasses; // the classes the roster names, offered for a new row
    contest::ContestDays days;              // kept as contest.json has them
};

// The rules as rows; a class the roster names and the rules do not list yet comes as a row of its own
// with the usual rule, so that the judge sets each class of the roster.
ClassRulesForm FormOfRules(const contest::ContestRules& rules,
                           const std::vector<std::string>& rosterClasses = {});

// The classes of a roster, each once, in the roster's order.
std::vector<std::string> RosterClasses(const contest::Roster& roster);

// The targets and how their distance is measured mean something only under the target rule.
bool TargetFieldsApply(int rule);
// The rounds dropped mean something only under the drop rule.
bool DropFieldApplies(int rule);

// The id a new row proposes: the first class of the roster no row has yet; empty when none is left.
std::string NextOfferedClass(const ClassRulesForm& form);

// "1:250 2:300" (blanks, commas or semicolons between, ':' or '=' inside; round 0 written "*" is the
// target of every other round); nothing when it is not that.
inline constexpr int kEveryRound = 0;
std::optional<std::map<int, double>> ParseTargets(std::string_view text);
std::string TargetsText(const std::map<int, double>& targets);

struct FormReading {
    contest::ContestRules rules;
    std::vector<std::string> problems; // empty when the rules may be written
};
FormReading RulesOfForm(const ClassRulesForm& form, Language language);

// The rules of the open contest's contest.json (none when it has none or no contest is open).
contest::ContestRules OpenContestRules(const MainWindowModel& model);
// Writes the rules into contest.json, keeping its other keys, and reads the folder again; false (after
// telling the judge) when it cannot be written.
bool SaveContestRules(MainWindowModel& model, const contest::ContestRules& rules);

} // namespace alt::ui
