// The standings page: self-contained, escaped, one section per class with its teams, void flights and
// flights not counted.
#include <gtest/gtest.h>

#include "contest/results_page.h"

#include <algorithm>

namespace alt::contest {
namespace {

// Both heights get the same value, so the page shows that figure whichever one is scored. The time
// is built with a fixed leading zero, so it is well formed for rounds 0 to 9 only.
Row Counted(int round, uint32_t competitor, double apex) {
    Row row;
    row.round = round;
    row.competitor = competitor;
    row.rawMaxM = apex;
    row.apexM = apex;
    row.readAt = "2026-06-01T10:0" + std::to_string(round) + ":00";
    row.file = "R" + std::to_string(round) + "_Z" + std::to_string(competitor) + ".alt";
    return row;
}

TEST(ResultsPage, StandsAloneAndEscapesEveryTextOfTheFolder) {
    ContestSetup setup;
    setup.roster.entries = {{7, "Zofia <b>Łęcka</b>", "AK \"Śląsk\" & co", "POL", "", "T&T", std::nullopt},
                            {8, "Jan Nowak", "", "", "", "T&T", std::nullopt}};
    // With two to a team, both members of T&T add to its total.
    setup.rules.teamSize = 2;
    std::vector<Row> rows = {Counted(1, 7, 300.0), Counted(2, 7, 310.0), Counted(1, 8, 305.0),
                             Counted(2, 8, 200.0)};
    // This is competitor 8's round 2 flight of 200.0; its reason carries markup to show that void
    // reasons are escaped as well as names.
    rows[3].voided = true;
    rows[3].voidReason = "<script>alert(1)</script>";
    // The setup is applied once the marks are on the rows and before the page is built from them.
    ApplyContestSetup(rows, setup);

    ResultsPage page;
    page.contestName = "Puchar <Śląska>";
    page.madeAt = "2026-06-01 12:00:00";
    page.language = Language::Polish;
    const std::string html = ResultsPageHtml(page, rows, setup);

    for (const char* present :
         {"<meta charset=\"utf-8\">", "name=\"viewport\"", "http-equiv=\"refresh\" content=\"30\"",
          "<title>Puchar &lt;Śląska&gt;</title>", "Zofia &lt;b&gt;Łęcka&lt;/b&gt;",
          "AK &quot;Śląsk&quot; &amp; co, POL", "&lt;script&gt;alert(1)&lt;/script&gt;",
          "Stan na 2026-06-01 12:00:00", "<span class=\"mark\">nieważny</span>", ">T&amp;T<",
          "@media (max-width:600px)"}) {
        EXPECT_NE(html.find(present), std::string::npos) << present;
    }
    // The tags would appear only if a text went in unescaped. The other strings are ways a page
    // loads or links to something outside itself.
    for (const char* absent : {"<script", "<b>", "src=", "href=", "@import", "url("})
        EXPECT_EQ(html.find(absent), std::string::npos) << absent;
    // 7 leads with 310 m; 8 scores 305 m (round 2 void): the team adds both.
    EXPECT_LT(html.find("Zofia"), html.find("Jan Nowak"));
    // The sum is 310.0 + 305.0, each member's best round; 7's other flight of 300.0 adds nothing.
    EXPECT_NE(html.find("<td class=\"s\">615.0</td>"), std::string::npos) << html;
}

TEST(ResultsPage, FlightsNotCountedAreListedWithTheirReasonsAndNoRoundIsNoRound) {
    std::vector<Row> rows = {Counted(1, 7, 300.0), Counted(0, 7, 900.0), Counted(2, 7, 320.0),
                             Counted(1, 8, 305.0)};
    rows[2].status = RowStatus::NoData;
    rows[2].statusReason = "bateria <pusta>";
    rows[3].altered = true;
    ApplyContestSetup(rows, ContestSetup{});
    const std::string html =
        ResultsPageHtml(ResultsPage{"", "", Language::English, {}, false, {}}, rows, ContestSetup{});
    for (const char* present : {"Flights not counted", "7: <span class=\"mark\">no round</span>",
                                "7, round 2: <span class=\"mark\">no data</span> — bateria &lt;pusta&gt;",
                                "8, round 1: <span class=\"mark\">file altered since it was read</span>"})
        EXPECT_NE(html.find(present), std::string::npos) << present << html;
    // Nothing ranks in a round 0 or counts 900 m.
    EXPECT_EQ(html.find("R0"), std::string::npos) << html;
    EXPECT_EQ(html.find("900.0"), std::string::npos) << html;
}

TEST(ResultsPage, EscapesMarkupAndControlCharacters) {
    // The escape character and the newline each become one space, while the harmless rest of the
    // terminal sequence, [2J, stays as text.
    EXPECT_EQ(HtmlEscaped("a<b>&\"c'\x1b[2J\n"), "a&lt;b&gt;&amp;&quot;c&#39; [2J ");
}

// A target class in Polish: the rule in the heading, each distance beside its altitude, a round
// without a target marked, the short series marked and a competitor with nothing counted without a place.
TEST(ResultsPage, ATargetClassSaysItsRuleAndMarksWhatIsMissing) {
    ContestSetup setup;
    setup.roster.entries = {{1, "Adam", "", "", "TGT", "", std::nullopt},
                            {2, "Borys", "", "", "TGT", "", std::nullopt},
                            {3, "Cezary", "", "", "TGT", "", std::nullopt}};
    ClassRule rule;
    rule.id = "TGT";
    rule.rule = ScoringRule::Target;
    rule.targets = {{1, 200}, {2, 200}};
    rule.measure = TargetMeasure::Percent;
    rule.missing = MissingRound::Penalty;
    rule.missingPenalty = 30;
    setup.rules.classes = {rule};
    std::vector<Row> rows = {Counted(1, 1, 250.1), Counted(2, 1, 190.0), Counted(3, 1, 210.0),
                             Counted(1, 2, 220.0)};
    ApplyContestSetup(rows, setup);
    const std::string html =
        ResultsPageHtml(ResultsPage{"", "", Language::Polish, {}, false, {}}, rows, setup);
    for (const char* present : {"Klasa TGT — odległość od celu [%], mniej = lepiej; brak rundy: kara 30.0 %",
                                "250.1 (25.1 %)", "<span class=\"mark\">210.0 (bez celu)</span>",
                                "40.0 <span class=\"mark\">1/2</span>", "<td class=\"n\">—</td>"}) {
        EXPECT_NE(html.find(present), std::string::npos) << present << "\n" << html;
    }
    // 1: 25.1 + 5.0 = 30.1; 2: 10.0 + a penalty of 30 = 40.0, second.
    EXPECT_LT(html.find("Adam"), html.find("Borys"));
}

// The judge's print of a class puts each flight's robust apex, its band and a doubt mark under the value
// the round counts, with a line saying what they are; the published page keeps its cells.
TEST(ResultsPage, ThePrintShowsTheRobustApexUnderEachCountedValue) {
    ContestSetup setup;
    setup.roster.entries = {{7, "Zofia", "", "", "F1", "", std::nullopt},
                            {8, "Jan", "", "", "F1", "", std::nullopt}};
    ClassRule rule;
    rule.id = "F1";
    rule.value = RoundValue::Robust;
    setup.rules.classes = {rule};
    std::vector<Row> rows = {Counted(1, 7, 300.0), Counted(1, 8, 250.0), Counted(2, 8, 240.0)};
    rows[0].robustApexM = 301.24;
    rows[0].robustBandM = 0.36;
    rows[1].robustApexM = 249.5;
    rows[1].robustBandM = 0.8;
    rows[1].robustDoubts = {analysis::ApexDoubt::DipNearApex};
    ApplyContestSetup(rows, setup);
    struct Case {
        Language language;
        std::vector<const char*> present;
    };
    const Case cases[] = {
        {Language::Polish,
         {"301.2<br><small>odp. 301.2 \u00b1 0.4</small>", "249.5<br><small>odp. 249.5 \u00b1 0.8 ?</small>",
          "odp.: odporny szczyt lotu"}},
        {Language::English,
         {"<small>rob. 301.2 \u00b1 0.4</small>", "<small>rob. 249.5 \u00b1 0.8 ?</small>",
          "rob.: the flight's robust apex"}},
    };
    for (const Case& c : cases) {
        const std::string print = StandingsSectionsHtml(rows, setup, c.language, SectionStyle::Print);
        for (const char* present : c.present)
            EXPECT_NE(print.find(present), std::string::npos) << present << "\n" << print;
        // Round 2 of competitor 8 has no estimate (a manual result, say): its value stands alone.
        EXPECT_NE(print.find("240.0</td>"), std::string::npos) << print;
        const std::string web = StandingsSectionsHtml(rows, setup, c.language, SectionStyle::Web);
        EXPECT_EQ(web.find("<small>"), std::string::npos) << web;
    }
}

// Two days: the whole event's standings first, then each day's of its own rounds, in each language.
TEST(ResultsPage, AnEventOverDaysShowsEachDaysStandingsBesideTheWholeEvents) {
    ContestSetup setup;
    setup.roster.entries = {{7, "Zofia", "", "", "", "", std::nullopt},
                            {8, "Jan", "", "", "", "", std::nullopt}};
    setup.rules.days = {{1, {1, 2}}, {2, {3, 4}}};
    // 7 is best on day 1 (310), 8 on day 2 and over the event (320).
    std::vector<Row> rows = {Counted(1, 7, 300.0), Counted(2, 7, 310.0), Counted(3, 7, 200.0),
                             Counted(4, 7, 210.0), Counted(1, 8, 250.0), Counted(2, 8, 260.0),
                             Counted(3, 8, 320.0), Counted(4, 8, 100.0)};
    ApplyContestSetup(rows, setup);
    struct Case {
        Language language;
        const char *whole, *day1, *day2;
    };
    for (const Case& c :
         {Case{Language::Polish, "Całe zawody", "Dzień 1 (rundy 1, 2)", "Dzień 2 (rundy 3, 4)"},
          Case{Language::English, "The whole event", "Day 1 (rounds 1, 2)", "Day 2 (rounds 3, 4)"}}) {
        const std::string html = ResultsPageHtml(ResultsPage{"", "", c.language, {}, false, {}}, rows, setup);
        const std::size_t whole = html.find(c.whole), day1 = html.find(c.day1), day2 = html.find(c.day2);
        ASSERT_NE(whole, std::string::npos) << html;
        ASSERT_NE(day1, std::string::npos) << html;
        ASSERT_NE(day2, std::string::npos) << html;
        ASSERT_LT(whole, day1);
        ASSERT_LT(day1, day2);
        const auto leader = [&](std::size_t from, std::size_t to) {
            const std::size_t zofia = html.find("Zofia", from), jan = html.find("Jan", from);
            EXPECT_LT(std::max(zofia, jan), to) << "both ranked in the part";
            return zofia < jan ? "Zofia" : "Jan";
        };
        EXPECT_STREQ(leader(whole, day1), "Jan");
        EXPECT_STREQ(leader(day1, day2), "Zofia");
        EXPECT_STREQ(leader(day2, html.size()), "Jan");
        // A day's standings have only that day's rounds: day 1 holds no 320 m, day 2 no 310 m.
        EXPECT_EQ(html.substr(day1, day2 - day1).find("320.0"), std::string::npos);
        EXPECT_EQ(html.substr(day2).find("310.0"), std::string::npos);
    }
    // A contest without days has no day parts.
    setup.rules.days.clear();
    const std::string plain =
        ResultsPageHtml(ResultsPage{"", "", Language::English, {}, false, {}}, rows, setup);
    EXPECT_EQ(plain.find("class=\"day\""), std::string::npos);
}

} // namespace
} // namespace alt::contest
