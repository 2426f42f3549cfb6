/*
 * Turns the days, classes and team size of contest.json into ContestRules and back. Days are read
 * first because a class's fly-off rounds are checked against them. A part that cannot be used is
 * left out and described by a RulesProblem, while the other parts are still read. Writing keeps to
 * the conditions reading sets, such as which keys belong to which rule, so a change to one side
 * usually needs the same change on the other.
 */
#include "contest/contest_rules.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "contest/contest_folder.h"

namespace alt::contest {

namespace {

// Counted in bytes, so a Polish letter in UTF-8 takes two of the 40. Wrong words quoted in a
// problem are cut to the same length.
constexpr std::size_t kIdLimit = 40;
// One bound for round and day numbers, for counts and for the lengths of the lists that hold them.
constexpr int kRoundLimit = kLastRound;
// Bounds the targets and the penalty for a missing round; the bound itself is still accepted.
constexpr double kLargestHeight = 100000;

// A value that is no string gives its JSON text: "rule": 5 becomes "5", so a refusal can quote
// what the judge wrote.
std::string Text(const Json* value) {
    if (value == nullptr) return {};
    return value->is_string() ? value->get<std::string>() : DumpJson(*value);
}

// Reads one class; the problem when it cannot be used.
// `days`: the contest's days, whose rounds no fly-off round may be.
std::optional<RulesProblem> ReadClass(const Json& item, const ContestDays& days, ClassRule& rule) {
    using enum RulesProblemCode;
    // Reading stops at the first problem and may leave `rule` half filled, so the caller must then
    // drop it. A key that is absent keeps the default of ClassRule.
    if (!item.is_object()) return RulesProblem{ClassNotObject};
    const Json* id = Member(item, "id");
    if (id == nullptr || !id->is_string() || id->get_ref<const std::string&>().empty() ||
        id->get_ref<const std::string&>().size() > kIdLimit)
        return RulesProblem{BadId};
    // Stored before anything else is read, so that later problems can name the class.
    rule.id = id->get<std::string>();
    if (const Json* kind = Member(item, "rule")) {
        const std::string name = Text(kind);
        const auto named = Named<ScoringRule>(name);
        if (!named) return RulesProblem{BadRule, 0, {}, name.substr(0, kIdLimit)};
        rule.rule = *named;
    }
    if (const Json* value = Member(item, "value")) {
        const std::string name = Text(value);
        const auto named = Named<RoundValue>(name);
        if (!named) return RulesProblem{BadValue, 0, {}, name.substr(0, kIdLimit)};
        rule.value = *named;
    }
    if (const Json* decimals = Member(item, "decimals")) {
        const auto number = WholeNumber(*decimals, 0, 3);
        if (!number) return RulesProblem{BadDecimals};
        rule.decimals = static_cast<int>(*number);
    }
    if (const Json* count = Member(item, "count")) {
        const auto number = WholeNumber(*count, 1, kRoundLimit);
        if (!number) return RulesProblem{BadCount};
        rule.count = static_cast<int>(*number);
    }
    if (const Json* measure = Member(item, "measure")) {
        const std::string name = Text(measure);
        // A second spelling accepted on reading; WriteContestRules writes the one NameOf gives.
        const auto named = name == "meters" ? TargetMeasure::Metres : Named<TargetMeasure>(name);
        if (!named) return RulesProblem{BadMeasure, 0, {}, name.substr(0, kIdLimit)};
        rule.measure = *named;
    }
    if (const Json* targets = Member(item, "targets")) {
        if (!targets->is_object() || targets->size() > static_cast<std::size_t>(kRoundLimit))
            return RulesProblem{BadTargets};
        for (const auto& [key, height] : targets->items()) {
            // JSON keys are strings, so the key is parsed as JSON itself: "2" gives round 2, while
            // "two" does not parse, becomes null and is refused.
            const auto round = WholeNumber(ParseJson(key).value_or(Json()), 1, kRoundLimit);
            // A target of 0 would divide by zero in per cent; no target altitude is that low.
            if (!round || !height.is_number() || !std::isfinite(height.get<double>()) ||
                height.get<double>() <= 0 || height.get<double>() > kLargestHeight)
                return RulesProblem{BadTargets};
            rule.targets[static_cast<int>(*round)] = height.get<double>();
        }
    }
    if (const Json* target = Member(item, "target")) {
        // Held to the same range as an entry of "targets": above 0 and at most 100000.
        if (!target->is_number() || !std::isfinite(target->get<double>()) || target->get<double>() <= 0 ||
            target->get<double>() > kLargestHeight)
            return RulesProblem{BadTarget};
        rule.target = target->get<double>();
    }
    if (const Json* missing = Member(item, "missing")) {
        const std::string name = Text(missing);
        const auto named = Named<MissingRound>(name);
        if (!named) return RulesProblem{BadMissing, 0, {}, name.substr(0, kIdLimit)};
        rule.missing = *named;
    }
    // Has to follow "missing", since the branch without this key looks at rule.missing. Unlike a
    // target, a penalty may be 0.
    if (const Json* penalty = Member(item, "missing_penalty")) {
        if (!penalty->is_number() || !std::isfinite(penalty->get<double>()) || penalty->get<double>() < 0 ||
            penalty->get<double>() > kLargestHeight)
            return RulesProblem{BadPenalty};
        rule.missingPenalty = penalty->get<double>();
    } else if (rule.missing == MissingRound::Penalty) {
        return RulesProblem{NoPenalty};
    }
    // Has to follow "rule". The key is refused under any rule but Drop, even as "drop": 0, and is
    // required under Drop. The upper bound is one below the round limit, so dropping can never use
    // up all possible rounds.
    if (const Json* drop = Member(item, "drop")) {
        const auto number = WholeNumber(*drop, 0, kRoundLimit - 1);
        if (!number) return RulesProblem{BadDrop};
        if (rule.rule != ScoringRule::Drop) return RulesProblem{DropElsewhere};
        rule.drop = static_cast<int>(*number);
    } else if (rule.rule == ScoringRule::Drop) {
        return RulesProblem{NoDrop};
    }
    if (const Json* flyoff = Member(item, "flyoff")) {
        if (!flyoff->is_array() || flyoff->size() > static_cast<std::size_t>(kRoundLimit))
            return RulesProblem{BadFlyoff};
        for (const auto& round : *flyoff) {
            const auto number = WholeNumber(round, 1, kRoundLimit);
            // A repeated round is refused: [4, 4] fails at the second 4.
            if (!number || std::find(rule.flyoff.begin(), rule.flyoff.end(), *number) != rule.flyoff.end())
                return RulesProblem{BadFlyoff};
            rule.flyoff.push_back(static_cast<int>(*number));
        }
        // With days {"1": [1, 2]}, "flyoff": [2] gives FlyoffIsNormal with day 1 and round 2. When
        // "days" is absent or was refused, the map is empty and nothing can clash.
        for (const int round : rule.flyoff)
            for (const auto& [day, rounds] : days)
                if (std::find(rounds.begin(), rounds.end(), round) != rounds.end())
                    return RulesProblem{FlyoffIsNormal, 0, {}, {}, day, round};
    }
    if (const Json* places = Member(item, "flyoff_places")) {
        const auto number = WholeNumber(*places, 1, kRoundLimit);
        if (!number) return RulesProblem{BadFlyoffPlaces};
        rule.flyoffPlaces = static_cast<int>(*number);
    }
    // Comes last because it needs the rule and both kinds of target. An empty "targets" object
    // counts as no targets.
    if (rule.rule == ScoringRule::Target && rule.targets.empty() && !rule.target)
        return RulesProblem{NoTargets};
    return std::nullopt;
}

// Reads "days": each day's rounds, no round in two days; the problem when it cannot be used.
std::optional<RulesProblem> ReadDays(const Json& value, ContestDays& days) {
    using enum RulesProblemCode;
    if (!value.is_object() || value.size() > static_cast<std::size_t>(kRoundLimit))
        return RulesProblem{BadDays};
    // Shared by all days: {"1": [1, 2], "2": [2, 3]} gives RoundTwice for round 2. A round
    // repeated within one day is caught the same way.
    std::set<int> seen;
    for (const auto& [key, rounds] : value.items()) {
        const auto day = WholeNumber(ParseJson(key).value_or(Json()), 1, kRoundLimit);
        if (!day || !rounds.is_array() || rounds.size() > static_cast<std::size_t>(kRoundLimit))
            return RulesProblem{BadDays};
        // Makes the entry even when the list is empty, so "3": [] stays a day, one without rounds.
        std::vector<int>& list = days[static_cast<int>(*day)];
        for (const auto& round : rounds) {
            const auto number = WholeNumber(round, 1, kRoundLimit);
            if (!number) return RulesProblem{BadDays};
            if (!seen.insert(static_cast<int>(*number)).second)
                return RulesProblem{RoundTwice, 0, {}, {}, 0, static_cast<int>(*number)};
            list.push_back(static_cast<int>(*number));
        }
    }
    return std::nullopt;
}

} // namespace

// Null means the day is not in the rules; a day without rounds gives an empty list instead. The
// pointer leads into `rules` and lasts only as long as its days are unchanged.
const std::vector<int>* RoundsOfDay(const ContestRules& rules, int day) {
    const auto found = rules.days.find(day);
    return found == rules.days.end() ? nullptr : &found->second;
}

// The pointer leads into `classes`, so adding or removing a class can make it invalid. In rules
// from ReadContestRules ids are unique and not empty, so an empty id finds nothing.
const ClassRule* ContestRules::Find(std::string_view id) const {
    for (const auto& rule : classes)
        if (rule.id == id) return &rule;
    return nullptr;
}

std::vector<std::string> ContestRules::ClassIds() const {
    std::vector<std::string> ids;
    for (const auto& rule : classes)
        ids.push_back(rule.id);
    return ids;
}

// Absent keys are no problem: an empty object gives empty rules and an empty problem list.
RulesReading ReadContestRules(const Json& contest) {
    using enum RulesProblemCode;
    RulesReading reading;
    if (const Json* days = Member(contest, "days")) {
        // Filled apart from the result, so that a problem halfway through does not leave some of
        // the days in the rules.
        ContestDays read;
        if (auto problem = ReadDays(*days, read))
            reading.problems.push_back(std::move(*problem));
        else
            reading.rules.days = std::move(read);
    }
    if (const Json* classes = Member(contest, "classes")) {
        if (!classes->is_array()) {
            reading.problems.push_back({ClassesNotList});
        } else {
            std::set<std::string> seen;
            std::size_t index = 0;
            for (const auto& item : *classes) {
                // Counts refused entries too, so the number in a problem is the class's place in
                // the file, starting at 1.
                ++index;
                // Classes read up to here stay; the rest is covered by this one problem.
                if (index > kClassLimit) {
                    reading.problems.push_back({TooManyClasses});
                    break;
                }
                ClassRule rule;
                std::optional<RulesProblem> problem = ReadClass(item, reading.rules.days, rule);
                // An id is remembered only once its class was read without a problem. A broken "A"
                // followed by a good "A" keeps the second; of two good ones the first stays and
                // the second gets SameId.
                if (!problem && !seen.insert(rule.id).second) problem = RulesProblem{SameId};
                if (problem) {
                    problem->classIndex = index;
                    // Empty when the id itself was refused, which leaves the index as the only
                    // pointer to the class.
                    problem->classId = rule.id;
                    reading.problems.push_back(std::move(*problem));
                    continue;
                }
                reading.rules.classes.push_back(std::move(rule));
            }
        }
    }
    if (const Json* teams = Member(contest, "teams")) {
        // "teams": 3 and "teams": {} both end without a size and so as BadTeams.
        const Json* size = teams->is_object() ? Member(*teams, "size") : nullptr;
        const auto number = size ? WholeNumber(*size, 1, kTeamSizeLimit) : std::nullopt;
        if (number)
            reading.rules.teamSize = static_cast<int>(*number);
        else
            reading.problems.push_back({BadTeams});
    }
    return reading;
}

// Sets keys and erases none: a part that is empty in `rules` leaves what `contest` already holds
// under its key.
void WriteContestRules(const ContestRules& rules, Json& contest) {
    if (!rules.classes.empty()) {
        Json classes = Json::array();
        for (const auto& rule : rules.classes) {
            Json item = Json::object();
            item["id"] = rule.id;
            item["rule"] = std::string(NameOf(rule.rule));
            item["value"] = std::string(NameOf(rule.value));
            item["decimals"] = rule.decimals;
            if (rule.count) item["count"] = *rule.count;
            if (!rule.targets.empty()) {
                Json targets = Json::object();
                // The round becomes a text key, "2" for round 2, which ReadClass parses back into
                // a number.
                for (const auto& [round, height] : rule.targets)
                    targets[std::to_string(round)] = JsonNumber(height);
                item["targets"] = std::move(targets);
            }
            if (rule.target) item["target"] = JsonNumber(*rule.target);
            if (!rule.targets.empty() || rule.target) item["measure"] = std::string(NameOf(rule.measure));
            // The rule for a missing round is written out, so that a judge reading the file sees it.
            if (rule.rule == ScoringRule::Target) item["missing"] = std::string(NameOf(rule.missing));
            // Reading requires this number with Penalty and reports NoPenalty without it, so both
            // are written together.
            if (rule.rule == ScoringRule::Target && rule.missing == MissingRound::Penalty)
                item["missing_penalty"] = JsonNumber(rule.missingPenalty);
            // Written for this rule alone, because ReadClass refuses the key under any other.
            if (rule.rule == ScoringRule::Drop) item["drop"] = rule.drop;
            // The number of places is written only beside fly-off rounds.
            if (!rule.flyoff.empty()) {
                item["flyoff"] = rule.flyoff;
                item["flyoff_places"] = rule.flyoffPlaces;
            }
            classes.push_back(std::move(item));
        }
        contest["classes"] = std::move(classes);
    }
    // A braced list of pairs that begin with a string becomes a JSON object, here {"size": 3} for
    // teams of three.
    if (rules.teamSize) contest["teams"] = Json{{"size", *rules.teamSize}};
    if (!rules.days.empty()) {
        Json days = Json::object();
        // The whole list is written, also when empty, so a day without rounds survives being saved
        // and read.
        for (const auto& [day, rounds] : rules.days)
            days[std::to_string(day)] = rounds;
        contest["days"] = std::move(days);
    }
}

} // namespace alt::contest
