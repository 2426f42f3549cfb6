/*
 * Turns contest rules into rows the dialog can edit and back again, and loads and stores them in
 * the open contest's file. FormOfRules flattens each rule into list indices and short texts.
 * RulesOfForm goes the other way: it builds a JSON object shaped like the file and hands it to
 * ReadContestRules, adding problems of its own only for texts it could not parse. SaveContestRules
 * takes finished rules and follows the folder again after writing. Nothing is kept between calls;
 * the state lives in the form and in the window model.
 */
#include "ui/logic/class_rules_form.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "commands/setup_problem_texts.h"
#include "contest/contest_file.h"
#include "contest/contest_folder.h"
#include "core/json.h"
#include "ui/logic/contest_panel.h"
#include "ui/logic/contest_panel_texts.h"

namespace alt::ui {

namespace {

// The name contest.json holds for the value a list's index stands for; empty (refused by the reader)
// for an index outside the list.
template <class E> std::string NameAt(int index) {
    const std::optional<E> value = EnumAt<E, contest::NameOf>(index);
    return value ? std::string(contest::NameOf(*value)) : std::string();
}

// An index outside the list gives no value, and no value equals no rule, so a bad index simply
// answers false.
bool Is(int index, contest::ScoringRule rule) {
    return EnumAt<contest::ScoringRule, contest::NameOf>(index) == rule;
}

// The same four characters stand in ParseTargets's find_first_of. Change both together, or a pair
// would end at a character that the skipping loop does not step over.
bool IsSeparator(char c) {
    return c == ' ' || c == ',' || c == ';' || c == '\t';
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The inverse of ParseRounds: {11, 12} becomes "11 12". No rounds give an empty text, which
// RulesOfForm takes as a class without a fly-off.
std::string RoundsText(const std::vector<int>& rounds) {
    std::string text;
    for (const int round : rounds)
        text += (text.empty() ? "" : " ") + std::to_string(round);
    return text;
}

// "11 12" (blanks, commas or semicolons between): whole numbers as written; the reader checks them.
std::optional<std::vector<int>> ParseRounds(std::string_view text) {
    std::vector<int> rounds;
    std::size_t at = 0;
    while (at < text.size()) {
        if (IsSeparator(text[at])) {
            ++at;
            continue;
        }
        int round = 0;
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), round);
        // from_chars stops at the first character it cannot use, so the number has to end at a
        // separator or at the end of the text: "11 12" is read, "11x" and "11.5" are refused. The
        // end is compared first because *end may not be read there.
        if (error != std::errc() || (end != text.data() + text.size() && !IsSeparator(*end)))
            return std::nullopt;
        rounds.push_back(round);
        at = static_cast<std::size_t>(end - text.data());
    }
    return rounds;
}

} // namespace

ClassRulesForm FormOfRules(const contest::ContestRules& rules,
                           const std::vector<std::string>& rosterClasses) {
    ClassRulesForm form;
    for (const contest::ClassRule& rule : rules.classes) {
        std::map<int, double> targets = rule.targets;
        // The rules hold the target of every other round in a field of its own; the form keeps it
        // in the same map under round 0.
        if (rule.target) targets[kEveryRound] = *rule.target;
        // The values are given by position, in the order of ClassRuleRow's fields. The casts give
        // the indices that NameAt later turns back into names, and an absent count becomes 0,
        // which RulesOfForm leaves out again.
        form.rows.push_back({rule.id, static_cast<int>(rule.rule), static_cast<int>(rule.value),
                             rule.decimals, rule.count.value_or(0), TargetsText(targets),
                             static_cast<int>(rule.measure), static_cast<int>(rule.missing),
                             rule.missingPenalty, rule.drop, RoundsText(rule.flyoff), rule.flyoffPlaces});
    }
    form.teamSize = rules.teamSize.value_or(0);
    form.days = rules.days;
    form.rosterClasses = rosterClasses;
    // Each row added takes its class out of the offer, which is what ends the loop: with a rule
    // for A and a roster of A, B and C it adds B, then C.
    for (std::string id = NextOfferedClass(form); !id.empty(); id = NextOfferedClass(form)) {
        ClassRuleRow row;
        row.id = id;
        form.rows.push_back(row);
    }
    return form;
}

std::vector<std::string> RosterClasses(const contest::Roster& roster) {
    std::vector<std::string> classes;
    // Entries without a class are skipped, since an empty id means "none left" to NextOfferedClass
    // and would end its offer early.
    for (const contest::RosterEntry& entry : roster.entries)
        if (!entry.className.empty() &&
            std::find(classes.begin(), classes.end(), entry.className) == classes.end())
            classes.push_back(entry.className);
    return classes;
}

bool DropFieldApplies(int rule) {
    return rule == static_cast<int>(contest::ScoringRule::Drop);
}

bool TargetFieldsApply(int rule) {
    return Is(rule, contest::ScoringRule::Target);
}

std::string NextOfferedClass(const ClassRulesForm& form) {
    for (const std::string& id : form.rosterClasses)
        if (std::none_of(form.rows.begin(), form.rows.end(),
                         [&id](const ClassRuleRow& row) { return row.id == id; }))
            return id;
    return {};
}

// Works pair by pair: skips separators, cuts at the next one and splits at the first ':' or '='.
// "1:250, 2=300 *:200" gives {0: 200, 1: 250, 2: 300}. A blank text gives an empty map, which is
// not a failure; one bad pair refuses the whole text.
std::optional<std::map<int, double>> ParseTargets(std::string_view text) {
    std::map<int, double> targets;
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && IsSeparator(text[at]))
            ++at;
        if (at == text.size()) return targets;
        const std::size_t end = text.find_first_of(" ,;\t", at);
        const std::string_view pair =
            text.substr(at, end == std::string_view::npos ? text.size() - at : end - at);
        at = end == std::string_view::npos ? text.size() : end;
        const std::size_t mark = pair.find_first_of(":=");
        if (mark == std::string_view::npos) return std::nullopt;
        int round = 0;
        const auto roundPart = pair.substr(0, mark);
        auto [roundEnd, roundError] =
            std::from_chars(roundPart.data(), roundPart.data() + roundPart.size(), round);
        // from_chars has failed on the star, so round, end and error are set by hand as if a
        // number had been read to its end.
        if (roundPart == "*") {
            round = kEveryRound;
            roundEnd = roundPart.data() + roundPart.size();
            roundError = std::errc();
        } else if (round == kEveryRound) {
            // A typed 0 would pass for the star. A part that is no number lands here too, because
            // round is then still 0.
            return std::nullopt;
        }
        double metres = 0;
        const auto metresPart = pair.substr(mark + 1);
        const auto [metresEnd, metresError] =
            std::from_chars(metresPart.data(), metresPart.data() + metresPart.size(), metres);
        // Both numbers must fill their parts, so "1:250m" fails. from_chars accepts "inf" and
        // "nan", hence the finite check, and a round named twice is refused instead of one value
        // silently winning.
        if (roundError != std::errc() || roundEnd != roundPart.data() + roundPart.size() ||
            metresError != std::errc() || metresEnd != metresPart.data() + metresPart.size() ||
            !std::isfinite(metres) || targets.contains(round))
            return std::nullopt;
        targets[round] = metres;
    }
}

std::string TargetsText(const std::map<int, double>& targets) {
    std::string text;
    // Round 0 sorts first in the map but is written last: {0: 200, 1: 250} becomes "1:250 *:200".
    for (const auto& [round, metres] : targets)
        if (round != kEveryRound)
            text += (text.empty() ? "" : " ") + std::to_string(round) + ":" + Number(metres);
    if (const auto every = targets.find(kEveryRound); every != targets.end())
        text += (text.empty() ? "*:" : " *:") + Number(every->second);
    return text;
}

FormReading RulesOfForm(const ClassRulesForm& form, Language language) {
    FormReading reading;
    // Built as contest.json would hold it, then read by the file's own reader: one set of checks.
    Json contest = Json::object();
    Json classes = Json::array();
    for (std::size_t i = 0; i < form.rows.size(); ++i) {
        const ClassRuleRow& row = form.rows[i];
        Json item = Json::object();
        item["id"] = row.id;
        item["rule"] = NameAt<contest::ScoringRule>(row.rule);
        // Keys that belong to one rule are written for that rule alone, so a figure left over in a
        // field of another rule does not reach the reader.
        if (Is(row.rule, contest::ScoringRule::Drop)) item["drop"] = row.drop;
        if (!row.flyoff.empty()) {
            const auto rounds = ParseRounds(row.flyoff);
            if (!rounds) {
                reading.problems.push_back(contest_text::ClassFlyoffUnreadable.Pick(language) + row.id +
                                           ": " + row.flyoff);
                // The row is left out once its problem is noted, so the rules returned lack this
                // class while the problem list is not empty.
                continue;
            }
            item["flyoff"] = *rounds;
            item["flyoff_places"] = row.flyoffPlaces;
        }
        item["value"] = NameAt<contest::RoundValue>(row.value);
        item["decimals"] = row.decimals;
        if (row.count > 0) item["count"] = row.count;
        if (Is(row.rule, contest::ScoringRule::Target)) {
            item["measure"] = NameAt<contest::TargetMeasure>(row.measure);
            const auto targets = ParseTargets(row.targets);
            if (!targets) {
                reading.problems.push_back(contest_text::ClassTargetsUnreadable.Pick(language) + row.id +
                                           ": " + row.targets);
                continue;
            }
            Json map = Json::object();
            // "1:250 *:200" is split over two keys: "target" gets 200 and "targets" gets {"1":
            // 250}.
            for (const auto& [round, metres] : *targets)
                if (round == kEveryRound)
                    item["target"] = JsonNumber(metres);
                else
                    map[std::to_string(round)] = JsonNumber(metres);
            if (!map.empty()) item["targets"] = map;
            item["missing"] = NameAt<contest::MissingRound>(row.missing);
            if (EnumAt<contest::MissingRound, contest::NameOf>(row.missing) == contest::MissingRound::Penalty)
                item["missing_penalty"] = JsonNumber(row.missingPenalty);
        }
        classes.push_back(item);
    }
    contest["classes"] = classes;
    if (form.teamSize > 0) contest["teams"] = Json{{"size", form.teamSize}};
    if (!form.days.empty()) {
        Json days = Json::object();
        for (const auto& [day, rounds] : form.days)
            days[std::to_string(day)] = rounds;
        contest["days"] = days;
    }
    contest::RulesReading rules = contest::ReadContestRules(contest);
    reading.rules = std::move(rules.rules);
    for (std::string& problem : commands::RulesProblemTexts(rules.problems, language))
        reading.problems.push_back(std::move(problem));
    return reading;
}

contest::ContestRules OpenContestRules(const MainWindowModel& model) {
    if (!model.contest.folder) return {};
    const auto file = contest::ReadContestFile(model.contest.folder->path);
    if (!file) return {};
    return contest::ReadContestRules(*file).rules;
}

bool SaveContestRules(MainWindowModel& model, const contest::ContestRules& rules) {
    if (!model.contest.folder) return false;
    const std::string& folder = model.contest.folder->path;
    const contest::ContestFileOutcome outcome = contest::UpdateContestFile(folder, [&rules](Json& file) {
        // Erased first, so that nothing of the old rules stays under these keys, whichever of them
        // the new rules fill.
        file.erase("classes");
        file.erase("teams");
        file.erase("days");
        contest::WriteContestRules(rules, file);
    });
    // Built before FollowContestFolder runs, because `folder` refers into the model, which that
    // call may change.
    const std::string path = contest::PathInFolder(folder, contest::kContestFileName);
    if (outcome != contest::ContestFileOutcome::Done) {
        model.prompts.Error((outcome == contest::ContestFileOutcome::NotOurs
                                 ? contest_text::ContestFileNotOurs
                                 : text::CannotWriteFile)
                                .Pick(model.LanguageIndex) +
                            path);
        return false;
    }
    FollowContestFolder(model); // the classes change every row's value
    model.SetStatus(text::StatusSaved, path);
    return true;
}

} // namespace alt::ui
