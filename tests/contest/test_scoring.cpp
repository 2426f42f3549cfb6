// The scoring rules of a class, as a judge checks them against a hand-made sheet.
#include <gtest/gtest.h>

#include <sstream>

#include "contest/scoring.h"

namespace alt::contest {
namespace {

// "competitor:place:score" for each standing, in order; "-" for no score.
std::string Sheet(const std::vector<Standing>& standings) {
    // The stream prints six significant digits, so a sum off by 1e-16 would still look right. The
    // place beside it tells the difference: in the dust case 0.1 + 0.2 + 0.3, left at
    // 0.6000000000000001, would beat 0.6 and come first.
    std::ostringstream text;
    for (const auto& s : standings) {
        text << s.competitor << ':' << s.place << ':';
        if (s.score)
            text << *s.score;
        else
            text << '-';
        // The star marks a series short of rounds. It explains 3:4:0* in the target case: one
        // flight exactly on 250 gives a sum of 0, yet it ranks behind the complete series at 20.
        if (!s.complete) text << '*';
        text << ' ';
    }
    return text.str();
}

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
    // Round 3 has no target here, so competitor 4's 999 in it changes nothing: 5 + 15 = 20.
    // Competitors 1 (10 + 10) and 2 (0 + 20) also reach 20, and the best single distance orders
    // the three: 0, 5, 10. In per cent, 306 against 300 is 2 and 275 against 250 is 10.
    const std::map<int, double> targets = {{1, 250}, {2, 300}};
    for (const Case& c : {
             // Four competitors share 310.2 as their best round. Competitor 2 has 305 behind it
             // and takes second place; 1, 4 and 6 have 290 behind it, so they share third and
             // stand in competitor order. In the sum case 1 and 4 both count 200 + 150, and only
             // the uncounted 100 of competitor 1 parts them.
             Case{"best: the best round; a tie goes to the second best; equal all through is shared; "
                  "nothing counted is listed last without a place",
                  Rule(ScoringRule::Best),
                  {{1, {{1, 310.2}, {2, 290.0}}},
                   {2, {{1, 305.0}, {2, 310.2}, {3, 300.0}}},
                   {3, {{1, 320.0}}},
                   {4, {{2, 310.2}, {3, 290.0}}},
                   {5, {}},
                   {6, {{1, 290.0}, {3, 310.2}}}},
                  "3:1:320 2:2:310.2 1:3:310.2 4:3:310.2 6:3:310.2 5:0:- "},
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
             Case{"target in metres: the sum of the distances, lower is better; short of rounds ranks after "
                  "(the rule \"last\"); nothing flown has no place",
                  Rule(ScoringRule::Target, {}, targets),
                  {{1, {{1, 240.0}, {2, 310.0}}},
                   {2, {{1, 250.0}, {2, 280.0}}},
                   {3, {{1, 250.0}}},
                   {4, {{1, 245.0}, {2, 315.0}, {3, 999.0}}},
                   {5, {}}},
                  "2:1:20 4:2:20 1:3:20 3:4:0* 5:0:-* "},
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

// Changes its own copy of the rule and returns it, so it can wrap Rule or Drop in one expression.
// places is how far down the ranking a tie may stand and still be parted: with 2, the tie for
// second at 300 goes to round 9 (110 over 100), while the tie for fourth at 280 stays shared.
ClassRule WithFlyoff(ClassRule rule, std::vector<int> flyoff, int places = 1) {
    rule.flyoff = std::move(flyoff);
    rule.flyoffPlaces = places;
    return rule;
}

// How many rounds there are comes from the whole class. With Drop(2), competitor 2's flight in
// round 3 makes it three, so competitor 1 has 100, 300 and a 0 for the missed round, and keeps
// just the 300.
ClassRule Drop(int rounds) {
    ClassRule rule = Rule(ScoringRule::Drop);
    rule.drop = rounds;
    return rule;
}

// Worked out by hand: every round but the worst, and fly-off rounds that only part those tied at the top.
TEST(Scoring, DropsTheWorstRoundsAndFlyoffsPartOnlyTheTiedAtTheTop) {
    struct Case {
        const char* what;
        ClassRule rule;
        std::vector<CompetitorRounds> competitors;
        const char* sheet;
    };
    // Round 5 has a target only for the fly-off and must stay out of the class score: both series
    // total 10 + 10 = 20 from rounds 1 and 2, then round 5 sets 5 against 10. Counted as an
    // ordinary round it would turn the scores into 25 and 30.
    const std::map<int, double> targets = {{1, 250}, {2, 300}, {5, 200}};
    // A fly-off orders only those already level. Under the sum of two, 1 flies off with 100 + 120
    // = 220, 2 with 150 and 3 not at all, so they go 1, 2, 3. Competitor 4's 500 in round 4 does
    // not help, since its 190 + 200 = 390 is not tied at the top.
    for (const Case& c : {
             Case{"drop 1 of 4 rounds: 1 drops its 100; 2 missed round 3, which counts 0 and is dropped; 3 "
                  "flew "
                  "once, so two rounds of 0 count; nothing flown has no place",
                  Drop(1),
                  {{1, {{1, 100.0}, {2, 200.0}, {3, 150.0}, {4, 120.0}}},
                   {2, {{1, 300.0}, {2, 250.0}, {4, 200.0}}},
                   {3, {{1, 400.0}}},
                   {4, {}}},
                  "2:1:750 1:2:470 3:3:400 4:0:- "},
             Case{"drop 2 of 3: the best round alone; ties as best",
                  Drop(2),
                  {{1, {{1, 100.0}, {2, 300.0}}}, {2, {{3, 300.0}, {1, 200.0}}}},
                  "2:1:300 1:2:300 "},
             Case{"a fly-off between two: round 3 parts those equal in rounds 1 and 2; it adds to no score",
                  WithFlyoff(Rule(ScoringRule::Best), {3}),
                  {{1, {{1, 300.0}, {2, 280.0}, {3, 150.0}}},
                   {2, {{1, 280.0}, {2, 300.0}, {3, 170.0}}},
                   {3, {{1, 290.0}}}},
                  "2:1:300 1:2:300 3:3:290 "},
             Case{
                 "a fly-off between three under the sum of two: the fly-off rounds' own sum; one who did not "
                 "fly off comes after those who did; fourth place stays",
                 WithFlyoff(Rule(ScoringRule::Sum, 2), {4, 5}),
                 {{1, {{1, 200.0}, {2, 200.0}, {4, 100.0}, {5, 120.0}}},
                  {2, {{1, 200.0}, {2, 200.0}, {4, 150.0}}},
                  {3, {{1, 200.0}, {2, 200.0}}},
                  {4, {{1, 190.0}, {2, 200.0}, {4, 500.0}}}},
                 "1:1:400 2:2:400 3:3:400 4:4:390 "},
             Case{"a tie the fly-off does not break stays shared",
                  WithFlyoff(Rule(ScoringRule::Best), {3}),
                  {{1, {{1, 300.0}, {3, 200.0}}}, {2, {{2, 300.0}, {3, 200.0}}}, {3, {{1, 250.0}}}},
                  "1:1:300 2:1:300 3:3:250 "},
             Case{"two fly-off places: the tie for second is parted, the tie for fourth is not",
                  WithFlyoff(Rule(ScoringRule::Best), {9}, 2),
                  {{1, {{1, 320.0}}},
                   {2, {{1, 300.0}, {9, 100.0}}},
                   {3, {{1, 300.0}, {9, 110.0}}},
                   {4, {{1, 280.0}, {9, 1.0}}},
                   {5, {{1, 280.0}, {9, 2.0}}}},
                  "1:1:320 3:2:300 2:3:300 4:4:280 5:4:280 "},
             Case{"a target fly-off: the distance to round 5's target, lower first",
                  WithFlyoff(Rule(ScoringRule::Target, {}, targets), {5}),
                  {{1, {{1, 240.0}, {2, 310.0}, {5, 205.0}}}, {2, {{1, 260.0}, {2, 290.0}, {5, 190.0}}}},
                  "1:1:20 2:2:20 "},
             Case{"a drop class's fly-off adds its rounds: 120 against 110",
                  WithFlyoff(Drop(1), {7, 8}),
                  {{1, {{1, 100.0}, {2, 200.0}, {7, 50.0}, {8, 60.0}}},
                   {2, {{1, 200.0}, {2, 100.0}, {7, 100.0}, {8, 20.0}}}},
                  "2:1:200 1:2:200 "},
         }) {
        EXPECT_EQ(Sheet(RankClass(c.rule, c.competitors)), c.sheet) << c.what;
    }
    // No tie needs parting here, 300 against 200, yet the fly-off flight must still be kept in the
    // standing.
    const auto standings = RankClass(WithFlyoff(Rule(ScoringRule::Best), {3}),
                                     {{1, {{1, 300.0}, {3, 150.0}}}, {2, {{1, 200.0}}}});
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // template brackets.
    EXPECT_EQ(standings[0].flyoff, (std::map<int, double>{{3, 150.0}}));
    EXPECT_EQ(standings[0].results.count(3), 0u) << "a fly-off round is no result of the class";
    EXPECT_TRUE(standings[1].flyoff.empty());
}

TEST(Scoring, RoundsAsTheClassSays) {
    // 310.25 is exact in binary, so this is a true half: it goes away from zero, to 310.3, where
    // rounding half to even would give 310.2. By the same rule -2.5 goes to -3.
    EXPECT_DOUBLE_EQ(RoundToDecimals(310.25, 1), 310.3);
    EXPECT_DOUBLE_EQ(RoundToDecimals(310.25, 0), 310.0);
    EXPECT_DOUBLE_EQ(RoundToDecimals(-2.5, 0), -3.0);
    EXPECT_DOUBLE_EQ(RoundToDecimals(1e300, 6), 1e300) << "no overflow to infinity";
}

TEST(Scoring, TeamsAddTheirBestMembersAndShortTeamsComeLast) {
    const std::map<uint32_t, std::string> teams = {{1, "A"}, {2, "A"}, {3, "A"}, {4, "B"}, {5, "B"},
                                                   {6, "C"}, {7, "C"}, {8, ""},  {9, "D"}};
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
    for (const auto& team : RankTeams(best, 2, standings, teamOf)) {
        sheet << team.team << ':' << team.place << ':'
              << (team.score ? std::to_string(int(*team.score)) : "-") << ':';
        // members holds only those whose score counted: A prints 1 and 2 but not 3, whose 100 is
        // its third best.
        for (uint32_t member : team.members)
            sheet << member << ',';
        sheet << ' ';
    }
    // A gets 300 + 200 and B 310 + 190, so they share first and C comes third, not second. C's
    // single 900 is more than either sum but fills just one of the two places, and that puts it
    // behind.
    EXPECT_EQ(sheet.str(), "A:1:500:1,2, B:1:500:4,5, C:3:900:6, D:0:-: ")
        << "a team without a score has no place";

    // Target: the lowest members count; a member short of rounds does not.
    const ClassRule target = Rule(ScoringRule::Target, {}, {{1, 100}, {2, 100}});
    // Distances: 1 has 10 + 0, 4 has 5 + 5, 5 has 1 + 1, and 2 has 0 with round 2 missing. B adds
    // 10 + 2 = 12; A is left with competitor 1 alone and so is incomplete.
    const auto targetStandings = RankClass(target, {{1, {{1, 90.0}, {2, 100.0}}},
                                                    {2, {{1, 100.0}}},
                                                    {4, {{1, 95.0}, {2, 95.0}}},
                                                    {5, {{1, 99.0}, {2, 99.0}}}});
    const auto targetTeams = RankTeams(target, 2, targetStandings, teamOf);
    ASSERT_EQ(targetTeams.size(), 2u);
    EXPECT_EQ(targetTeams[0].team, "B");
    EXPECT_EQ(*targetTeams[0].score, 12.0);
    EXPECT_FALSE(targetTeams[1].complete);
    EXPECT_EQ(targetTeams[1].members, std::vector<uint32_t>{1});
}

} // namespace
} // namespace alt::contest

namespace alt::contest {
namespace {

// every is the target for rounds the map does not name; penalty goes with MissingRound::Penalty.
ClassRule TargetRule(std::map<int, double> targets, std::optional<double> every = {},
                     MissingRound missing = MissingRound::Last, double penalty = 0,
                     TargetMeasure measure = TargetMeasure::Metres) {
    ClassRule rule;
    rule.id = "TGT";
    rule.rule = ScoringRule::Target;
    rule.targets = std::move(targets);
    rule.target = every;
    rule.missing = missing;
    rule.missingPenalty = penalty;
    rule.measure = measure;
    return rule;
}

// "competitor:place:score:flown/counted", and the rounds flown without a target in brackets.
std::string Series(const std::vector<Standing>& standings) {
    // Shows why a series ranks as it does: 2/3 is two rounds flown of three counted, where Sheet
    // has only a star. A flight in a round without a target enters neither number, as in 3/3[4].
    std::ostringstream text;
    for (const auto& s : standings) {
        text << s.competitor << ':' << s.place << ':';
        if (s.score)
            text << *s.score;
        else
            text << '-';
        text << ':' << s.flown << '/' << s.counted;
        for (int round : s.noTarget)
            text << '[' << round << ']';
        text << ' ';
    }
    return text.str();
}

TEST(Scoring, TargetClassesSayHowAMissingRoundCounts) {
    // By hand against 200 m: 1 is off by 40 + 50 + 34.1 = 124.1, 2 by 200 + 140 + 195.2 = 535.2,
    // and 3 by 50 + 42.9 = 92.9 with a round missing.
    const std::map<int, double> three = {{1, 200}, {2, 200}, {3, 200}};
    // A judge's sheet: 1 flew all three rounds near the target, 2 all three far off, 3 missed round 3.
    const std::vector<CompetitorRounds> contest = {{1, {{1, 160.0}, {2, 250.0}, {3, 234.1}}},
                                                   {2, {{1, 400.0}, {2, 60.0}, {3, 395.2}}},
                                                   {3, {{1, 250.0}, {2, 157.1}}},
                                                   {4, {}}};
    struct Case {
        const char* what;
        ClassRule rule;
        const char* sheet;
    };
    // The same flights under each rule: 92.9 is the lowest sum but ranks third under "last"; a
    // penalty of 100 makes it 192.9 and second, one of 500 makes it 592.9 and third. Competitor 4
    // flew nothing and gets no place, not a score made of penalties.
    for (const Case& c : {
             Case{
                 "last: the series short of a round ranks after every complete one, its score the sum it has",
                 TargetRule(three), "1:1:124.1:3/3 2:2:535.2:3/3 3:3:92.9:2/3 4:0:-:0/3 "},
             Case{"penalty: 100 m for the missing round, ranked by the score with it",
                  TargetRule(three, {}, MissingRound::Penalty, 100),
                  "1:1:124.1:3/3 3:2:192.9:2/3 2:3:535.2:3/3 "
                  "4:0:-:0/3 "},
             Case{"penalty: 500 m puts the short series behind",
                  TargetRule(three, {}, MissingRound::Penalty, 500),
                  "1:1:124.1:3/3 2:2:535.2:3/3 3:3:592.9:2/3 "
                  "4:0:-:0/3 "},
             Case{"one target for every round: the class counts every round any of it flew",
                  TargetRule({}, 200.0), "1:1:124.1:3/3 2:2:535.2:3/3 3:3:92.9:2/3 4:0:-:0/3 "},
         })
        EXPECT_EQ(Series(RankClass(c.rule, contest)), c.sheet) << c.what;

    // A round flown with no target counts nothing, and says so; a target for round 4 beside the others.
    EXPECT_EQ(Series(RankClass(TargetRule(three), {{1, {{1, 200.0}, {2, 200.0}, {3, 200.0}, {4, 900.0}}}})),
              "1:1:0:3/3[4] ");
    // Round 1 uses its own target, 210 against 200, and round 4 the common one, 290 against 300,
    // so 10 + 10 = 20. Nobody flew rounds 2 and 3, so two rounds count and the series is complete.
    EXPECT_EQ(Series(RankClass(TargetRule({{1, 200}}, 300.0), {{1, {{1, 210.0}, {4, 290.0}}}})),
              "1:1:20:2/2 ");
}

TEST(Scoring, DecimalsRoundAsWrittenForMetresAndPerCent) {
    // Each is the decimal a judge writes; its nearest double lies just below the half.
    EXPECT_DOUBLE_EQ(RoundToDecimals(25.05, 1), 25.1);
    EXPECT_DOUBLE_EQ(RoundToDecimals(-25.05, 1), -25.1);
    // 1.005 is held as about 1.00499999999999989, so rounding the stored value as it is would give
    // 1.00.
    EXPECT_DOUBLE_EQ(RoundToDecimals(1.005, 2), 1.01);
    EXPECT_DOUBLE_EQ(RoundToDecimals(0.05, 1), 0.1);
    // Below the half it still goes down, so any allowance for binary error has to stay far smaller
    // than the 0.01 missing here.
    EXPECT_DOUBLE_EQ(RoundToDecimals(0.04, 1), 0.0);
    EXPECT_DOUBLE_EQ(RoundToDecimals(0.1 + 0.2, 1), 0.3);
    EXPECT_DOUBLE_EQ(RoundToDecimals(99999.95, 1), 100000.0);

    // 250.1 m against 200 m is 25.05 %; its binary quotient is 25.04999…
    ClassRule percent = TargetRule({{1, 200}, {2, 200}}, {}, MissingRound::Last, 0, TargetMeasure::Percent);
    EXPECT_DOUBLE_EQ(*TargetDistance(percent, 1, 250.1), 25.1);
    // 149.9 m is also 50.1 m off, 25.05 %. Each round is rounded to 25.1 before adding, which
    // gives 50.2; adding first and rounding after would give 50.1.
    const auto standings = RankClass(percent, {{1, {{1, 250.1}, {2, 149.9}}}});
    EXPECT_DOUBLE_EQ(standings[0].results.at(2), 25.1);
    EXPECT_DOUBLE_EQ(*standings[0].score, 50.2) << "the rounded distances, added";
    // The result is an optional: with neither a target for the round nor a common one it is empty
    // instead of 0, which would count as a perfect flight.
    EXPECT_FALSE(TargetDistance(percent, 3, 250.0)) << "round 3 has no target";
    // Metres: 200.15 m is 0.15 m off, 0.2 at one decimal.
    EXPECT_DOUBLE_EQ(*TargetDistance(TargetRule({{1, 200}}), 1, 200.15), 0.2);
}

} // namespace
} // namespace alt::contest
