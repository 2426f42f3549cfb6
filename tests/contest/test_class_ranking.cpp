// A folder's rows with its roster and classes: the names, the flags, the value each flight counts, and
// the rankings class by class and by team.
#include <gtest/gtest.h>

#include "contest/class_ranking.h"
#include "contest/contest_setup.h"

namespace alt::contest {
namespace {

Row Flight(int round, uint32_t competitor, uint32_t serial, double apex, std::string readAt) {
    Row row;
    row.round = round;
    row.competitor = competitor;
    row.serial = serial;
    // The raw maximum lies 0.4 m above the apex, so a class that counts the raw value can be told
    // from one that counts the apex.
    row.rawMaxM = apex + 0.4;
    row.apexM = apex;
    row.confidence = 2;
    row.readAt = std::move(readAt);
    row.file = "R" + std::to_string(round) + "_Z" + std::to_string(competitor) + "_" + row.readAt + ".alt";
    return row;
}

// Two classes and two teams. Competitors 7 and 8 have an altimeter on the roster; 9 and 10 have
// none, so a flight of theirs has no registered serial to disagree with.
ContestSetup FieldDaySetup() {
    ContestSetup setup;
    setup.roster.entries = {{7, "Zofia Łęcka", "AK Śląsk", "POL", "S1B", "Polska", 4711},
                            {8, "Jan Nowak", "", "", "S1B", "Polska", 4712},
                            {9, "Ewa Żak", "", "", "TGT", "", std::nullopt},
                            {10, "Adam Bez Lotu", "", "", "S1B", "Czechy", std::nullopt}};
    ClassRule s1b;
    s1b.id = "S1B";
    ClassRule target;
    target.id = "TGT";
    target.rule = ScoringRule::Target;
    // With no decimals the raw 190.4 counts as 190 and 260.4 as 260, which keeps the score below
    // in whole metres.
    target.value = RoundValue::Raw;
    target.decimals = 0;
    // Each round has its own target: 200 m in round 1 and 250 m in round 2. The score is the sum
    // of the distances from them, so here a smaller one is better.
    target.targets = {{1, 200.0}, {2, 250.0}};
    setup.rules.classes = {s1b, target};
    setup.rules.teamSize = 2;
    return setup;
}

TEST(ClassRanking, RowsGetNamesFlagsAndTheValueTheyCount) {
    std::vector<Row> rows = {
        Flight(1, 7, 4711, 300.04, "2026-06-01T10:00:00"),
        Flight(1, 7, 4711, 280.0, "2026-06-01T11:00:00"), // a re-flight: the later read counts
        Flight(1, 8, 4711, 310.0, "2026-06-01T10:05:00"), // 7's altimeter under 8's number
        Flight(2, 8, 4712, 250.0, "2026-06-01T12:00:00"),
        Flight(0, 8, 4712, 400.0, "2026-06-01T12:30:00"), // copied by hand: no round, not ranked
        Flight(1, 9, 5000, 190.0, "2026-06-01T10:10:00"),
        Flight(2, 9, 5000, 260.0, "2026-06-01T12:10:00"),
        Flight(1, 42, 6000, 500.0, "2026-06-01T10:20:00"), // not on the roster
    };
    rows[3].voided = true; // 8's second round does not count
    const ContestSetup setup = FieldDaySetup();
    // Fills the names, classes, flags and counted values into the rows in place. The ranking below
    // reads those fields, so this call has to come first.
    ApplyContestSetup(rows, setup);

    struct Expected {
        std::string name;
        std::vector<std::string> flags;
        // Empty when the flight does not count: replaced by a later read, voided, or without a
        // round. A mismatched altimeter or a missing roster entry is flagged, but the flight still
        // has its value.
        std::optional<double> value;
    };
    const std::vector<Expected> expected = {
        {"Zofia Łęcka", {"replaced"}, std::nullopt},
        {"Zofia Łęcka", {}, 280.0},
        {"Jan Nowak", {"altimeter_mismatch"}, 310.0},
        {"Jan Nowak", {}, std::nullopt},
        {"Jan Nowak", {"no_round"}, std::nullopt},
        {"Ewa Żak", {}, 190.0}, // target class: the raw maximum, no decimals
        {"Ewa Żak", {}, 260.0},
        {"", {"not_on_roster"}, 500.0},
    };
    // Rows are compared by position, so applying the setup must also keep their order.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, expected[i].name) << i;
        EXPECT_EQ(RowFlags(rows[i]), expected[i].flags) << i;
        EXPECT_EQ(rows[i].value, expected[i].value) << i;
    }
    EXPECT_EQ(rows[0].className, "S1B");

    const std::vector<ClassRanking> classes = RankClasses(rows, setup);
    ASSERT_EQ(classes.size(), 3u); // S1B, TGT, then the competitor without a class
    const auto& s1b = classes[0].places;
    ASSERT_EQ(s1b.size(), 3u);
    EXPECT_EQ(s1b[0].competitor, 8u);
    // Only round 1 is left for competitor 8: the 250 m flight is void and the 400 m one has no
    // round.
    EXPECT_EQ(s1b[0].score, 310.0);
    EXPECT_EQ(s1b[1].competitor, 7u);
    // The later flight of 280 m counts although the replaced one was higher; a re-flight is not a
    // choice of the better result.
    EXPECT_EQ(s1b[1].score, 280.0);
    EXPECT_EQ(s1b[2].competitor, 10u) << "on the roster, nothing counted yet: listed last";
    EXPECT_FALSE(s1b[2].score);
    EXPECT_EQ(classes[1].places[0].score, 20.0) << "|190 - 200| + |260 - 250|";
    EXPECT_EQ(classes[2].rule.id, "");
    EXPECT_EQ(classes[2].places[0].competitor, 42u);

    ASSERT_EQ(classes[0].teams.size(), 2u);
    EXPECT_EQ(classes[0].teams[0].team, "Polska");
    // The team size is 2, so both Polish scores are added: 310 + 280 = 590. The other team has a
    // member but no counted flight, and so no score, which differs from a score of 0.
    EXPECT_EQ(classes[0].teams[0].score, 590.0);
    EXPECT_EQ(classes[0].teams[1].team, "Czechy");
    EXPECT_FALSE(classes[0].teams[1].score);
}

// One altimeter on two lines of the roster: each of its two holders flies it without a mismatch; the
// flag says only that a flight does not match the competitor's own line.
// What a round counts under each value of a class rule, and what stands in when an estimate is missing.
TEST(ClassRanking, TheValueARuleScores) {
    Row robust = Flight(1, 7, 4711, 200.0, "2026-06-01T10:00:00"); // raw 200.4
    robust.robustApexM = 198.14;
    robust.robustBandM = 0.3;
    Row noRobust = robust;
    noRobust.robustApexM.reset();
    noRobust.robustBandM.reset();
    Row noEstimate = noRobust;
    noEstimate.apexM.reset();
    noEstimate.confidence = -1;
    struct Case {
        RoundValue value;
        const Row& row;
        double counted;
    };
    const Case cases[] = {
        {RoundValue::Apex, robust, 200.0},       {RoundValue::Raw, robust, 200.4},
        {RoundValue::Robust, robust, 198.1},     {RoundValue::Robust, noRobust, 200.0},
        {RoundValue::Robust, noEstimate, 200.4}, {RoundValue::Apex, noEstimate, 200.4},
    };
    for (const Case& c : cases) {
        ClassRule rule;
        rule.value = c.value;
        EXPECT_EQ(RoundValueOf(c.row, rule), c.counted) << static_cast<int>(c.value);
    }
}

TEST(ClassRanking, AnAltimeterHandedToTwoMatchesEachOfThem) {
    ContestSetup setup;
    setup.roster.entries = {{7, "Zofia", "", "", "", "", 4711},
                            {8, "Jan", "", "", "", "", 4712},
                            {9, "Ewa", "", "", "", "", 4711},
                            {10, "Adam", "", "", "", "", std::nullopt}};
    struct Case {
        uint32_t competitor, serial;
        bool mismatch;
    };
    const std::vector<Case> cases = {{7, 4711, false}, {9, 4711, false}, {8, 4711, true},
                                     {9, 4712, true},  {10, 4711, true}, {10, 5000, false}};
    std::vector<Row> rows;
    for (const Case& c : cases)
        rows.push_back(
            Flight(1, c.competitor, c.serial, 200.0, "2026-06-01T10:00:0" + std::to_string(rows.size())));
    ApplyContestSetup(rows, setup);
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(rows[i].altimeterMismatch, cases[i].mismatch)
            << "competitor " << cases[i].competitor << " with " << cases[i].serial;
}

// With an empty roster nobody can be missing from it, so the row carries no flag, and its apex of
// 300.0 is the value that counts.
TEST(ClassRanking, AFolderWithoutRosterOrClassesIsRankedAsBefore) {
    std::vector<Row> rows = {Flight(1, 7, 1, 300.0, "2026-06-01T10:00:00")};
    const ContestSetup none;
    ApplyContestSetup(rows, none);
    EXPECT_FALSE(RanksByClass(none));
    EXPECT_TRUE(RowFlags(rows[0]).empty());
    EXPECT_EQ(rows[0].value, 300.0);
}

} // namespace
} // namespace alt::contest
