// The scoring rules of a class, as a judge checks them against a hand-made sheet.
#include <gtest/gtest.h>

#include <sstream>

#include "contest/scoring.h"

namespace alt::contest {
namespace {

// "competitor:place:score" for each standing, in order; "-" for no score.
std::string Sheet(const std::vector<Standing>& standings) {
    // The stream prints six significant digits, so a sum of 0.6000000000000001 would still read
    // 0.6. Such dust shows up through the order instead: in the case that adds 0.1, 0.2 and 0.3,
    // it would put competitor 1 ahead of competitor 2, who has a plain 0.6.
    std::ostringstream text;
    for (const auto& s : standings) {
        text << s.competitor << ':' << s.place << ':';
        // The test is for presence, not value: a score of 0 is written as 0, and the dash stands
        // for an empty optional.
        if (s.score)
            text << *s.score;
        else
            text << '-';
        // The star marks a standing short of rounds. Competitor 3 in the metres case hits one
        // target exactly, so the score is 0, the lowest there, yet the place is last: "3:4:0*".
        if (!s.complete) text << '*';
        // The space also follows the last standing, so the expected sheets must end in one.
        text << ' ';
    }
    return text.str();
}

// Builds a rule from the parts a case cares about. An empty count sets no limit: with two targets,
// both distances add up, while a count of 1 keeps the better one.
ClassRule Rule(ScoringRule kind, std::optional<int> count = {}, std::map<int, double> targets = {},
               TargetMeasure measure = TargetMeasure::Metres) {
    ClassRule rule;
    rule.id = "X";
    rule.rule = kind;
    rule.count = count;
    rule.targets = std::move(targets);
    rule.measure = measure;
    return rule;
}

TEST(Scoring, RanksEachRuleWithItsTiesAndMissingRounds) {
    struct Case {
        const char* what;
        ClassRule rule;
        std::vector<CompetitorRounds> competitors;
        const char* sheet;
    };
    // Round 3 has no target, so the 999 of competitor 4 counts for nothing: 5 + 15 = 20.
    const std::map<int, double> targets = {{1, 250}, {2, 300}};
    // In the first case competitors 1, 4 and 6 hold 310.2 and 290.0, so they share place 3, and
    // the next place is 6 because five standings precede it. In the metres case three competitors
    // reach 20, and their closest rounds, 0, 5 and 10 off, put them in the order 2, 4, 1. In per
    // cent, competitor 2 is 50 of 250 and 6 of 300 off, 20 and 2, and keeps the 2.
    for (const Case& c : {
             Case{"best: the best round; a tie goes to the second best; equal all through is shared; "
                  "nothing counted is last",
                  Rule(ScoringRule::Best),
                  {{1, {{1, 310.2}, {2, 290.0}}},
                   {2, {{1, 305.0}, {2, 310.2}, {3, 300.0}}},
                   {3, {{1, 320.0}}},
                   {4, {{2, 310.2}, {3, 290.0}}},
                   {5, {}},
                   {6, {{1, 290.0}, {3, 310.2}}}},
                  "3:1:320 2:2:310.2 1:3:310.2 4:3:310.2 6:3:310.2 5:6:- "},
             Case{"best: a competitor with fewer rounds loses the tie",
                  Rule(ScoringRule::Best),
                  {{1, {{1, 300.0}}}, {2, {{1, 300.0}, {2, 100.0}}}},
                  "2:1:300 1:2:300 "},
             Case{"sum of the two best; a missing round adds 0; ties as best: the best round, the second, "
                  "the third (counted or not)",
                  Rule(ScoringRule::Sum, 2),
                  {{1, {{1, 100.0}, {2, 200.0}, {3, 150.0}}},
                   {2, {{1, 250.0}, {2, 100.0}}},
                   {3, {{1, 330.0}}},
                   {4, {{2, 200.0}, {3, 150.0}}}},
                  "2:1:350 1:2:350 4:3:350 3:4:330 "},
             Case{"sum: rounded values add up without binary dust",
                  Rule(ScoringRule::Sum, 3),
                  {{1, {{1, 0.1}, {2, 0.2}, {3, 0.3}}}, {2, {{1, 0.6}}}},
                  "2:1:0.6 1:2:0.6 "},
             Case{"target in metres: the sum of the distances, lower is better; short of rounds ranks after",
                  Rule(ScoringRule::Target, {}, targets),
                  {{1, {{1, 240.0}, {2, 310.0}}},
                   {2, {{1, 250.0}, {2, 280.0}}},
                   {3, {{1, 250.0}}},
                   {4, {{1, 245.0}, {2, 315.0}, {3, 999.0}}}},
                  "2:1:20 4:2:20 1:3:20 3:4:0* "},
             Case{"target: ties go to the best single round",
                  Rule(ScoringRule::Target, {}, targets),
                  {{1, {{1, 240.0}, {2, 310.0}}}, {2, {{1, 249.0}, {2, 281.0}}}},
                  "2:1:20 1:2:20 "},
             Case{"target in per cent, the best one of two counted",
                  Rule(ScoringRule::Target, 1, targets, TargetMeasure::Percent),
                  {{1, {{1, 275.0}, {2, 330.0}}}, {2, {{1, 200.0}, {2, 306.0}}}},
                  "2:1:2 1:2:10 "},
         }) {
        EXPECT_EQ(Sheet(RankClass(c.rule, c.competitors)), c.sheet) << c.what;
    }
}

TEST(Scoring, RoundsAsTheClassSays) {
    // 310.25 is exact in binary, so this is a true half and not a value slightly below it.
    EXPECT_DOUBLE_EQ(RoundToDecimals(310.25, 1), 310.3);
    EXPECT_DOUBLE_EQ(RoundToDecimals(310.25, 0), 310.0);
    // Halves go away from zero on the negative side too; rounding half to even would give -2.
    EXPECT_DOUBLE_EQ(RoundToDecimals(-2.5, 0), -3.0);
    EXPECT_DOUBLE_EQ(RoundToDecimals(1e300, 6), 1e300) << "no overflow to infinity";
}

TEST(Scoring, TeamsAddTheirBestMembersAndShortTeamsComeLast) {
    const std::map<uint32_t, std::string> teams = {{1, "A"}, {2, "A"}, {3, "A"}, {4, "B"}, {5, "B"},
                                                   {6, "C"}, {7, "C"}, {8, ""},  {9, "D"}};
    // The at() throws for a competitor missing from the map, so each one ranked below needs an
    // entry, even one without a team, such as 8 with its empty name.
    auto teamOf = [&](uint32_t competitor) { return teams.at(competitor); };
    const ClassRule best = Rule(ScoringRule::Best);
    const auto standings = RankClass(best, {{1, {{1, 300.0}}},
                                            {2, {{1, 200.0}}},
                                            {3, {{1, 100.0}}},
                                            {4, {{1, 310.0}}},
                                            {5, {{1, 190.0}}},
                                            {6, {{1, 900.0}}},
                                            {7, {}},
                                            {8, {{1, 999.0}}},
                                            {9, {}}});
    std::ostringstream sheet;
    // Two members count per team. A takes 300 + 200 and leaves out the 100; B takes 310 + 190.
    // Both reach 500 and share place 1, although B has the better single member.
    for (const auto& team : RankTeams(best, 2, standings, teamOf)) {
        sheet << team.team << ':' << team.place << ':'
              << (team.score ? std::to_string(int(*team.score)) : "-") << ':';
        for (uint32_t member : team.members)
            sheet << member << ',';
        sheet << ' ';
    }
    // C has the highest sum but one scoring member, so it ranks after the full teams. D has no
    // score at all and lists no members. The 999 of competitor 8 appears nowhere, as an empty team
    // name forms no team.
    EXPECT_EQ(sheet.str(), "A:1:500:1,2, B:1:500:4,5, C:3:900:6, D:4:-: ");

    // Target: the lowest members count; a member short of rounds does not.
    const ClassRule target = Rule(ScoringRule::Target, {}, {{1, 100}, {2, 100}});
    // Competitor 1 is 10 + 0 off, 4 is 5 + 5 and 5 is 1 + 1. Competitor 2 flew one round of two
    // and is incomplete.
    const auto targetStandings = RankClass(target, {{1, {{1, 90.0}, {2, 100.0}}},
                                                    {2, {{1, 100.0}}},
                                                    {4, {{1, 95.0}, {2, 95.0}}},
                                                    {5, {{1, 99.0}, {2, 99.0}}}});
    const auto targetTeams = RankTeams(target, 2, targetStandings, teamOf);
    // The checks below index the list, so a wrong size must stop the test here.
    ASSERT_EQ(targetTeams.size(), 2u);
    EXPECT_EQ(targetTeams[0].team, "B");
    // B adds 10 + 2. Team A has a lower 10 from its one counted member, but being incomplete it
    // still comes second.
    EXPECT_EQ(*targetTeams[0].score, 12.0);
    EXPECT_FALSE(targetTeams[1].complete);
    EXPECT_EQ(targetTeams[1].members, std::vector<uint32_t>{1});
}

} // namespace
} // namespace alt::contest
