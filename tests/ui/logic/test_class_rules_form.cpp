// The classes-and-scoring dialog's rows turned into contest.json's rules and back, refused where the
// file's own reader would refuse them.
#include <gtest/gtest.h>

#include "ui/logic/class_rules_form.h"

namespace alt::ui {
namespace {

TEST(ClassRulesForm, TargetsAreReadAsRoundColonMetres) {
    struct Case {
        const char* text;
        std::optional<std::map<int, double>> targets;
    } cases[] = {
        {"1:250 2:300", std::map<int, double>{{1, 250}, {2, 300}}},
        {" 1=250;2=300.5 ,3:90 ", std::map<int, double>{{1, 250}, {2, 300.5}, {3, 90}}},
        {"", std::map<int, double>{}},
        {"1:250 1:300", std::nullopt}, // a round given twice
        {"1-250", std::nullopt},
        {"a:250", std::nullopt},
        {"1:250m", std::nullopt},
        {"1:nan", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseTargets(c.text), c.targets) << c.text;
    EXPECT_EQ(TargetsText({{1, 250}, {2, 300.5}}), "1:250 2:300.5");
    // "*": one target for every round without its own.
    EXPECT_EQ(ParseTargets("1:250 *:200"), (std::map<int, double>{{1, 250}, {kEveryRound, 200}}));
    EXPECT_EQ(ParseTargets("0:200"), std::nullopt);
    EXPECT_EQ(TargetsText({{kEveryRound, 200}, {1, 250}}), "1:250 *:200");
}

TEST(ClassRulesForm, RowsBecomeTheRulesTheFileWouldHoldAndComeBack) {
    ClassRulesForm form;
    form.rows = {
        {"S1B", 0, 2, 1, 0, "", 0}, {"SUM2", 1, 1, 0, 2, "", 0}, {"TGT", 2, 0, 2, 0, "1:250 2:300", 1}};
    form.teamSize = 3;
    const FormReading reading = RulesOfForm(form, Language::English);
    ASSERT_TRUE(reading.problems.empty()) << reading.problems.front();
    ASSERT_EQ(reading.rules.classes.size(), 3u);
    EXPECT_EQ(reading.rules.classes[1].rule, contest::ScoringRule::Sum);
    EXPECT_EQ(reading.rules.classes[0].value, contest::RoundValue::Robust); // the list's third item
    EXPECT_EQ(reading.rules.classes[1].value, contest::RoundValue::Raw);
    EXPECT_EQ(reading.rules.classes[1].count, 2);
    EXPECT_EQ(reading.rules.classes[2].measure, contest::TargetMeasure::Percent);
    EXPECT_EQ(reading.rules.classes[2].targets.at(2), 300);
    EXPECT_EQ(reading.rules.teamSize, 3);
    EXPECT_EQ(RulesOfForm(FormOfRules(reading.rules), Language::English).rules, reading.rules);

    // A class's target for every round and its rule for a missing round come back as the file had them.
    contest::ContestRules every;
    every.classes.resize(1);
    every.classes[0].id = "T";
    every.classes[0].rule = contest::ScoringRule::Target;
    every.classes[0].target = 200;
    every.classes[0].missing = contest::MissingRound::Penalty;
    every.classes[0].missingPenalty = 75;
    EXPECT_EQ(FormOfRules(every).rows[0].targets, "*:200");
    EXPECT_EQ(RulesOfForm(FormOfRules(every), Language::English).rules, every);

    // A drop class with fly-off rounds, and the contest's days, come back whole: the dialog never turns a
    // drop class into another rule or loses its fly-off.
    contest::ContestRules league;
    league.classes.resize(1);
    league.classes[0].id = "F1";
    league.classes[0].rule = contest::ScoringRule::Drop;
    league.classes[0].drop = 2;
    league.classes[0].flyoff = {13, 14};
    league.classes[0].flyoffPlaces = 3;
    league.days = {{1, {1, 2, 3}}, {2, {4, 5, 6}}};
    const ClassRulesForm leagueForm = FormOfRules(league);
    EXPECT_EQ(leagueForm.rows[0].flyoff, "13 14");
    EXPECT_TRUE(DropFieldApplies(leagueForm.rows[0].rule));
    EXPECT_EQ(RulesOfForm(leagueForm, Language::English).rules, league);
    ClassRulesForm badFlyoff = leagueForm;
    badFlyoff.rows[0].flyoff = "13 x";
    EXPECT_FALSE(RulesOfForm(badFlyoff, Language::English).problems.empty());
    badFlyoff.rows[0].flyoff = "2";
    const auto refused = RulesOfForm(badFlyoff, Language::English).problems;
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("a fly-off round is also a normal round of day 1: 2"), std::string::npos);

    // What the file's reader refuses, the dialog refuses: no id, an id twice, a target rule without targets.
    for (const auto& rows :
         std::vector<std::vector<ClassRuleRow>>{{{"", 0, 0, 1, 0, "", 0}},
                                                {{"A", 0, 0, 1, 0, "", 0}, {"A", 1, 0, 1, 0, "", 0}},
                                                {{"T", 2, 0, 1, 0, "", 0}},
                                                {{"T", 2, 0, 1, 0, "1:x", 0}},
                                                // an index no list has is no rule, never the last one
                                                {{"X", 9, 0, 1, 0, "1:250", 0}},
                                                {{"X", 0, 7, 1, 0, "", 0}},
                                                {{"T", 2, 0, 1, 0, "1:250", 5}}}) {
        ClassRulesForm bad;
        bad.rows = rows;
        EXPECT_FALSE(RulesOfForm(bad, Language::Polish).problems.empty()) << rows.front().id;
    }
}

// The roster's classes come as rows of their own when the rules do not list them yet, once each.
TEST(ClassRulesForm, TheRostersClassesAreOffered) {
    contest::Roster roster;
    roster.entries = {{1, "A", "", "", "S1B", "", std::nullopt},
                      {2, "B", "", "", "", "", std::nullopt},
                      {3, "C", "", "", "TGT", "", std::nullopt},
                      {4, "D", "", "", "S1B", "", std::nullopt},
                      {5, "E", "", "", "S4A", "", std::nullopt}};
    EXPECT_EQ(RosterClasses(roster), (std::vector<std::string>{"S1B", "TGT", "S4A"}));
    contest::ContestRules rules;
    contest::ClassRule target;
    target.id = "TGT";
    target.rule = contest::ScoringRule::Target;
    target.targets = {{1, 200.0}};
    rules.classes = {target};
    const ClassRulesForm form = FormOfRules(rules, RosterClasses(roster));
    ASSERT_EQ(form.rows.size(), 3u);
    EXPECT_EQ(form.rows[0].id, "TGT");
    EXPECT_EQ(form.rows[0].targets, "1:200");
    EXPECT_EQ(form.rows[1].id, "S1B");
    EXPECT_EQ(form.rows[1].rule, 0);
    EXPECT_EQ(form.rows[2].id, "S4A");
    EXPECT_EQ(NextOfferedClass(form), "");
    ClassRulesForm shorter = form;
    shorter.rows.pop_back();
    EXPECT_EQ(NextOfferedClass(shorter), "S4A");
    // The offered rows are rules the file takes as they are.
    EXPECT_TRUE(RulesOfForm(form, Language::English).problems.empty());
    EXPECT_TRUE(TargetFieldsApply(2));
    EXPECT_FALSE(TargetFieldsApply(0));
    EXPECT_FALSE(TargetFieldsApply(1));
}

} // namespace
} // namespace alt::ui
