// The season dialog's fields as SEASON.json: what the judge types is read back as the command line reads
// a hand-written file, and what it cannot read is refused with the file named, never guessed at.
#include <gtest/gtest.h>

#include "contest/season.h"
#include "ui/logic/season_view.h"

namespace alt::ui {
namespace {

TEST(SeasonForm, TheFieldsAreTheFileTheCommandLineReads) {
    struct Case {
        SeasonForm typed;
        SeasonForm readBack; // the fields shown when the written file is opened again
    };
    const Case cases[] = {
        {{"/x/SEASON.json", " Liga 2027 ", "a\n\n  b \r\n", true, "25, 20;16 13", 2},
         {"/x/SEASON.json", "Liga 2027", "a\nb", true, "25, 20, 16, 13", 2}},
        {{"/x/SEASON.json", "Puchar", "runda1", false, " score ", 0},
         {"/x/SEASON.json", "Puchar", "runda1", false, "score", 0}},
        {{"/x/SEASON.json", "", "r1\nr2", true, "10.5, 0", 0},
         {"/x/SEASON.json", "", "r1\nr2", true, "10.5, 0", 0}},
    };
    for (const Case& c : cases) {
        const contest::SeasonReading reading =
            contest::ParseSeason(SeasonFormText(c.typed), c.typed.file, Language::English);
        EXPECT_TRUE(reading.problems.empty()) << SeasonFormText(c.typed);
        const SeasonForm back = FormOfSeason(reading.spec, c.typed.file);
        EXPECT_EQ(back.name, c.readBack.name);
        EXPECT_EQ(back.contests, c.readBack.contests);
        EXPECT_EQ(back.byLicence, c.readBack.byLicence);
        EXPECT_EQ(back.points, c.readBack.points);
        EXPECT_EQ(back.best, c.readBack.best);
    }
}

TEST(SeasonForm, WhatCannotBeReadIsRefusedWithTheFileNamed) {
    for (const SeasonForm& form : {SeasonForm{"S.json", "", "", true, "25", 0},               // no contests
                                   SeasonForm{"S.json", "", "a\na", true, "25", 0},           // listed twice
                                   SeasonForm{"S.json", "", "a", true, "25, dwadzieścia", 0}, // no number
                                   SeasonForm{"S.json", "", "a", true, "-5", 0},              // below 0
                                   SeasonForm{"S.json", "", "a", true, "1e400", 0}}) {        // beyond
        const contest::SeasonReading reading =
            contest::ParseSeason(SeasonFormText(form), form.file, Language::Polish);
        ASSERT_FALSE(reading.problems.empty()) << SeasonFormText(form);
        EXPECT_EQ(reading.problems[0].rfind("S.json", 0), 0u) << reading.problems[0];
    }
}

} // namespace
} // namespace alt::ui
