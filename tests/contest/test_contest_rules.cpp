// contest.json's classes and teams: the example a judge copies, and what a hand edit can break.
#include <gtest/gtest.h>

#include "commands/setup_problem_texts.h"
#include "contest/contest_rules.h"

namespace alt::contest {
namespace {

// Wording in English by default lets the tables below hold plain English text; the last test asks
// for both languages. The reader returns problems as values, so a test that checks words has to go
// through RulesProblemText.
std::string Said(const RulesProblem& problem, Language language = Language::English) {
    return commands::RulesProblemText(problem, language);
}

// A parse failure is recorded with EXPECT, which doesn't stop the test, so an empty object stands
// in for the missing value and the caller can go on. The printed text shows which sample was
// malformed.
Json Parsed(std::string_view text) {
    auto value = ParseJson(text);
    EXPECT_TRUE(value) << text;
    return value.value_or(Json::object());
}

// Every value of each enum the file holds has one name of its own, written and read back as itself;
// the lists come from the names' one table, so a value added to an enum is covered here too.
TEST(ContestRules, EveryRuleValueMeasureAndMissingRoundIsWrittenAndReadBackAsItself) {
    std::vector<std::string_view> names;
    for (const ScoringRule kind : kScoringRules) {
        for (const RoundValue value : kRoundValues)
            for (const TargetMeasure measure : kTargetMeasures)
                for (const MissingRound missing : kMissingRounds) {
                    // Built anew for each combination, so nothing set for one rule leaks into the
                    // next. The drop count stays at its default, yet a drop rule without "drop" is
                    // a problem, so the Drop passes also need the writer to put that key out when
                    // nobody has changed it.
                    ContestRules rules;
                    ClassRule rule;
                    rule.id = "C";
                    rule.rule = kind;
                    rule.value = value;
                    // A target rule with neither "target" nor "targets" is refused, so a height
                    // above 0 is set up front for every kind.
                    rule.target = 250;
                    rule.measure = measure;
                    rule.missing = missing;
                    // The penalty choice is refused without its "missing_penalty", so that pass
                    // gets 50, inside the accepted 0 to 100000.
                    rule.missingPenalty = missing == MissingRound::Penalty ? 50 : 0;
                    rules.classes = {rule};
                    Json file = Json::object();
                    WriteContestRules(rules, file);
                    const RulesReading reading = ReadContestRules(file);
                    // The streamed message is evaluated only when the assertion fails, so front()
                    // is never called on an empty list.
                    ASSERT_TRUE(reading.problems.empty()) << DumpJson(file) << Said(reading.problems.front());
                    ASSERT_EQ(reading.rules.classes.size(), 1u);
                    EXPECT_EQ(reading.rules.classes[0].rule, kind) << DumpJson(file);
                    EXPECT_EQ(reading.rules.classes[0].value, value) << DumpJson(file);
                    // Measure and missing round are compared for the target rule alone: they have
                    // no use elsewhere, and the next test shows that a "best" class is written
                    // without "missing".
                    if (kind == ScoringRule::Target) {
                        EXPECT_EQ(reading.rules.classes[0].measure, measure) << DumpJson(file);
                        EXPECT_EQ(reading.rules.classes[0].missing, missing) << DumpJson(file);
                    }
                }
        names.push_back(NameOf(kind));
    }
    // The names come in the order of kScoringRules, which differs from the order in the reader's
    // messages (best, sum, drop, target). A rule added to the table or moved within it fails here
    // until this list follows.
    EXPECT_EQ(names, (std::vector<std::string_view>{"best", "sum", "target", "drop"}));
    // Lookup is case-sensitive: "target" is a rule's name, "Target" gives nothing.
    EXPECT_EQ(Named<ScoringRule>("Target"), std::nullopt);
    EXPECT_EQ(Named<TargetMeasure>("percent"), TargetMeasure::Percent);
}

TEST(ContestRules, ReadsTheClassesAndTeamsAndWritesThemBack) {
    // The sample keeps fly-off rounds 13 and 14 outside the days, which hold 1 to 12, because a
    // fly-off round that is also a day's round is a problem. TGT has only per-round targets, while
    // T2 has both a common target and one of its own for round 1.
    const Json contest = Parsed(R"({"name": "Puchar", "classes": [
        {"id": "S1B", "rule": "best", "value": "apex", "decimals": 1},
        {"id": "SUM2", "rule": "sum", "value": "robust", "count": 2},
        {"id": "TGT", "rule": "target", "targets": {"1": 250, "2": 300}, "measure": "percent", "count": 2},
        {"id": "T2", "rule": "target", "target": 200, "targets": {"1": 150}, "missing": "penalty",
         "missing_penalty": 50},
        {"id": "F1", "rule": "drop", "drop": 2, "flyoff": [13, 14], "flyoff_places": 3}],
      "teams": {"size": 3}, "days": {"1": [1, 2, 3, 4, 5, 6], "2": [7, 8, 9, 10, 11, 12]}})");
    const RulesReading reading = ReadContestRules(contest);
    EXPECT_TRUE(reading.problems.empty()) << Said(reading.problems.front());
    // Ids come back in file order. This must be an ASSERT, since the lines below dereference what
    // Find returns for these ids.
    ASSERT_EQ(reading.rules.ClassIds(), (std::vector<std::string>{"S1B", "SUM2", "TGT", "T2", "F1"}));
    const ClassRule& drop = *reading.rules.Find("F1");
    EXPECT_EQ(drop.rule, ScoringRule::Drop);
    EXPECT_EQ(drop.drop, 2);
    EXPECT_EQ(drop.flyoff, (std::vector<int>{13, 14}));
    EXPECT_EQ(drop.flyoffPlaces, 3);
    ASSERT_TRUE(RoundsOfDay(reading.rules, 2));
    EXPECT_EQ(*RoundsOfDay(reading.rules, 2), (std::vector<int>{7, 8, 9, 10, 11, 12}));
    EXPECT_FALSE(RoundsOfDay(reading.rules, 3));
    const ClassRule& target = *reading.rules.Find("TGT");
    EXPECT_EQ(target.rule, ScoringRule::Target);
    EXPECT_EQ(target.measure, TargetMeasure::Percent);
    // JSON object keys are text, so "1" and "2" have to be turned into round numbers on reading.
    EXPECT_EQ(target.targets, (std::map<int, double>{{1, 250.0}, {2, 300.0}}));
    EXPECT_EQ(target.missing, MissingRound::Last) << "today's rule unless the class says otherwise";
    const ClassRule& every = *reading.rules.Find("T2");
    EXPECT_EQ(every.target, 200.0);
    // A round's own entry wins over the common target: T2 gives 150 for round 1 and falls back to
    // 200 for round 7. TGT has no common target, so its unlisted round 3 gives nothing.
    EXPECT_EQ(TargetOfRound(every, 1), 150.0);
    EXPECT_EQ(TargetOfRound(every, 7), 200.0);
    EXPECT_FALSE(TargetOfRound(target, 3));
    EXPECT_EQ(every.missing, MissingRound::Penalty);
    EXPECT_EQ(every.missingPenalty, 50.0);
    EXPECT_EQ(reading.rules.Find("SUM2")->count, 2);
    EXPECT_EQ(reading.rules.Find("SUM2")->value, RoundValue::Robust);
    EXPECT_EQ(reading.rules.Find("S1B")->value, RoundValue::Apex);
    EXPECT_EQ(reading.rules.teamSize, 3);

    Json written = Json::object();
    WriteContestRules(reading.rules, written);
    // Comparing the whole value covers the days and the team size as well as the classes.
    EXPECT_EQ(ReadContestRules(written).rules, reading.rules);
    // Index 2 is TGT, whose source had no "missing" key, so the writer spells the default out;
    // index 0 is the "best" class S1B, which gets none.
    EXPECT_EQ(written.at("classes")[2].at("missing"), "last") << "the rule written out where it applies";
    EXPECT_FALSE(written.at("classes")[0].contains("missing"));
    EXPECT_EQ(written.at("classes")[1].at("value"), "robust");

    // Today's contest.json: no classes, no teams, no problem.
    const RulesReading plain = ReadContestRules(Parsed(R"({"name": "x"})"));
    EXPECT_TRUE(plain.rules.classes.empty());
    EXPECT_TRUE(plain.problems.empty());
}

// A bad class is named and left out; the good ones still count.
TEST(ContestRules, NamesWhatIsWrongAndKeepsTheRest) {
    // The item is the JSON of one class, placed second in the list; the other field is a fragment
    // that the English message must contain, not the whole message.
    struct Case {
        const char* item;
        const char* says;
    };
    // Many items have no "rule" and still expect a single problem, so leaving the rule out is
    // accepted. Wrong types and values out of range share one message, as "1" and 7 do for
    // "decimals". The 1e12 case doesn't fit a 32-bit int and must still come back as a range
    // problem.
    for (
        const Case& c : {
            Case{R"({"id": "A", "rule": "fastest"})",
                 "contest.json: class 2 (A): unknown rule (best, sum, drop, target): fastest"},
            Case{R"({"rule": "best"})", "class 2: no \"id\""},
            Case{R"({"id": "S1B"})", "class 2 (S1B): the id is given twice"},
            Case{R"({"id": "A", "decimals": 7})", "\"decimals\" must be a number from 0 to 3"},
            Case{R"({"id": "A", "decimals": "1"})", "\"decimals\" must be a number from 0 to 3"},
            Case{R"({"id": "A", "rule": "sum", "count": 0})", "\"count\" must be a number from 1 to 99"},
            Case{R"({"id": "A", "rule": "target"})", "the target rule without \"targets\" or \"target\""},
            Case{R"({"id": "A", "rule": "target", "target": 0})", "\"target\" must be a height above 0"},
            Case{R"({"id": "A", "rule": "target", "target": 200, "missing": "zero"})",
                 "unknown rule for a missing round (last, penalty): zero"},
            Case{R"({"id": "A", "rule": "target", "target": 200, "missing": "penalty"})",
                 "\"missing\": \"penalty\" without \"missing_penalty\""},
            Case{
                R"({"id": "A", "rule": "target", "target": 200, "missing": "penalty", "missing_penalty": -1})",
                "\"missing_penalty\" must be a number from 0 to 100000"},
            Case{R"({"id": "A", "rule": "target", "targets": {"1": 0}, "measure": "percent"})",
                 "\"targets\" must give rounds 1-99 heights above 0"},
            Case{R"({"id": "A", "rule": "target", "targets": {"x": 100}})", "\"targets\" must give rounds"},
            Case{R"({"id": "A", "rule": "target", "targets": {"1": 100}, "measure": "feet"})",
                 "unknown measure"},
            Case{R"({"id": "A", "value": 3})", "unknown value (apex, raw, robust): 3"},
            Case{R"([1, 2])", "class 2: is not an object"},
            Case{R"({"id": "A", "rule": "drop"})", "the drop rule without \"drop\""},
            Case{R"({"id": "A", "rule": "drop", "drop": -1})", "\"drop\" must be a number from 0 to 98"},
            Case{R"({"id": "A", "rule": "drop", "drop": 1e12})", "\"drop\" must be a number from 0 to 98"},
            Case{R"({"id": "A", "rule": "sum", "drop": 1})", "\"drop\" belongs to the drop rule only"},
            Case{R"({"id": "A", "flyoff": [3, 3]})", "\"flyoff\" must be a list of different rounds 1-99"},
            Case{R"({"id": "A", "flyoff": [100]})", "\"flyoff\" must be a list of different rounds 1-99"},
            Case{R"({"id": "A", "flyoff": 3})", "\"flyoff\" must be a list of different rounds 1-99"},
            Case{R"({"id": "A", "flyoff": [12], "flyoff_places": 0})",
                 "\"flyoff_places\" must be a number from 1 to 99"},
            Case{R"({"id": "A", "flyoff": [2]})", "a fly-off round is also a normal round of day 1: 2"},
        }) {
        // The good S1B comes first, so each item is class 2 and an item with the same id collides
        // with it. Day 1 holds rounds 1 and 2, which makes "flyoff": [2] clash while [12] passes
        // on to the check of its places.
        const std::string text =
            std::string(R"({"days": {"1": [1, 2]}, "classes": [{"id": "S1B"}, )") + c.item + "]}";
        const RulesReading reading = ReadContestRules(Parsed(text));
        ASSERT_EQ(reading.problems.size(), 1u) << text;
        EXPECT_NE(Said(reading.problems[0]).find(c.says), std::string::npos) << Said(reading.problems[0]);
        // One bad key drops the whole class, not just the key. For the repeated id the first class
        // stays and the second goes.
        EXPECT_EQ(reading.rules.ClassIds(), std::vector<std::string>{"S1B"}) << text;
    }
    // Here the fault lies in a whole section, which is then dropped entirely: with round 2 in both
    // days, neither day is kept.
    for (const char* text : {R"({"classes": {"id": "A"}})", R"({"teams": {"size": 0}})", R"({"teams": 3})",
                             R"({"days": {"1": [1, 2], "2": [2, 3]}})", R"({"days": {"0": [1]}})",
                             R"({"days": {"1": [0]}})", R"({"days": [1, 2]})", R"({"days": {"1": 3}})"}) {
        const RulesReading reading = ReadContestRules(Parsed(text));
        EXPECT_EQ(reading.problems.size(), 1u) << text;
        EXPECT_TRUE(reading.rules.classes.empty());
        EXPECT_FALSE(reading.rules.teamSize);
        EXPECT_TRUE(reading.rules.days.empty()) << text;
    }
    EXPECT_NE(Said(ReadContestRules(Parsed(R"({"days": {"1": [1, 2], "2": [2, 3]}})")).problems.at(0))
                  .find("contest.json: \"days\": a round in two days: 2"),
              std::string::npos);
    // The ids C0 to C149 all differ, so the count is the only thing wrong. 150 has to stay above
    // kClassLimit for this to test anything.
    std::string many = R"({"classes": [)";
    for (int i = 0; i < 150; ++i)
        many += (i ? "," : "") + std::string(R"({"id": "C)") + std::to_string(i) + "\"}";
    const RulesReading reading = ReadContestRules(Parsed(many + "]}"));
    EXPECT_EQ(reading.rules.classes.size(), kClassLimit);
    // The classes over the limit are reported once together, not once each.
    EXPECT_EQ(reading.problems.size(), 1u);
}

} // namespace
} // namespace alt::contest

namespace alt::contest {
namespace {

// The reader names the problem, its class and its detail; the words come in either language from
// that one value.
TEST(ContestRules, ProblemsAreCodesWordedInEitherLanguage) {
    struct Case {
        const char* text;
        // The values are the code, the class number counted from 1, its id, the offending text,
        // the day and the round. A problem outside any class has number 0, as with the round in
        // two days; values left off the end take their defaults.
        RulesProblem problem;
        const char* polish;
        const char* english;
    };
    for (const Case& c : {
             Case{R"({"days": {"1": [1, 2]}, "classes": [{"id": "S1B"}, {"id": "F", "flyoff": [2]}]})",
                  {RulesProblemCode::FlyoffIsNormal, 2, "F", "", 1, 2},
                  "contest.json: klasa 2 (F): kolejka dogrywki jest też zwykłą kolejką dnia 1: 2",
                  "contest.json: class 2 (F): a fly-off round is also a normal round of day 1: 2"},
             Case{R"({"classes": [{"id": "T", "rule": "tgt"}]})",
                  {RulesProblemCode::BadRule, 1, "T", "tgt"},
                  "contest.json: klasa 1 (T): nieznana reguła (best, sum, drop, target): tgt",
                  "contest.json: class 1 (T): unknown rule (best, sum, drop, target): tgt"},
             Case{R"({"classes": [3]})",
                  {RulesProblemCode::ClassNotObject, 1},
                  "contest.json: klasa 1: nie jest obiektem",
                  "contest.json: class 1: is not an object"},
             Case{R"({"days": {"1": [1], "2": [1]}})",
                  {RulesProblemCode::RoundTwice, 0, "", "", 0, 1},
                  "contest.json: \"days\": kolejka w dwóch dniach: 1",
                  "contest.json: \"days\": a round in two days: 1"},
         }) {
        const RulesReading reading = ReadContestRules(Parsed(c.text));
        ASSERT_EQ(reading.problems.size(), 1u) << c.text;
        // The whole problem is compared, so a right code with a wrong class, day or round still
        // fails. The texts below are matched in full too, unlike the fragments in the test above.
        EXPECT_EQ(reading.problems[0], c.problem) << c.text << ": " << NameOf(reading.problems[0].code);
        EXPECT_EQ(Said(reading.problems[0], Language::Polish), c.polish);
        EXPECT_EQ(Said(reading.problems[0], Language::English), c.english);
    }
}

} // namespace
} // namespace alt::contest
