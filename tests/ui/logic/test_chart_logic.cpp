// The chart's toolkit-free parts: texts of the read-out, apex, cursors and statistics, the placement of
// labels and value marks, and zooming from the wheel and the keys.
#include <gtest/gtest.h>

#include <limits>

#include "core/language.h"
#include "ui/logic/chart_layout.h"
#include "ui/logic/chart_navigation.h"
#include "ui/logic/chart_texts.h"

namespace alt::ui {
namespace {

// Checks the chart's text, layout and zoom functions by passing literal values and comparing exact
// strings, boxes and spans. The text tests pin rounding, the dash for a missing figure and which
// rows or parts appear in each language. The layout tests place labels and marks around obstacles
// inside a plot, and the navigation tests compute new axis spans and step back through earlier
// ones. ZoomHistory is the one object here whose calls depend on their order; the tests share
// nothing but this NaN, which stands for a bad reading, factor or pointer.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(ChartTexts, FiguresOrADashNeverNaN) {
    EXPECT_EQ(Figure(149.94, 1, "m"), "149.9 m");
    EXPECT_EQ(Figure(10.849, 2, "s"), "10.85 s");
    // Rounding -0.04 to one decimal gives a negative zero, which plain formatting would print as
    // "-0.0"; the sign has to go.
    EXPECT_EQ(Figure(-0.04, 1, "m/s"), "0.0 m/s");
    EXPECT_EQ(Figure(std::nullopt, 1, "m"), "—");
    EXPECT_EQ(Figure(kNan, 1, "m"), "—");
    EXPECT_EQ(Figure(std::numeric_limits<double>::infinity(), 1, "m"), "—");
}

TEST(ChartTexts, ReadOutInBothLanguages) {
    const analysis::ReadOut r{10.85, 149.94, 12.31, std::nullopt};
    // With the flag false the compare part is left out altogether; with true it stays in the line
    // and shows a dash when there is no value.
    EXPECT_EQ(ReadOutText(r, false, Language::Polish),
              "czas 10.85 s   wysokość 149.9 m   wznoszenie 12.3 m/s");
    EXPECT_EQ(ReadOutText(r, true, Language::English),
              "time 10.85 s   altitude 149.9 m   climb 12.3 m/s   compare —");
    EXPECT_EQ(ReadOutText({}, false, Language::English), "time —   altitude —   climb —");

    // The robust apex ends the line, with the number of its doubts; nothing when none was made.
    analysis::RobustApex robust;
    robust.computed = true;
    robust.apexMetres = 198.14;
    robust.bandMetres = 0.36;
    EXPECT_EQ(ReadOutText(r, false, Language::English, RobustReadOut(robust, Language::English)),
              "time 10.85 s   altitude 149.9 m   climb 12.3 m/s   robust apex 198.1 m ± 0.4 m");
    robust.doubts = {analysis::ApexDoubt::SpikeNearApex, analysis::ApexDoubt::FewSamples};
    EXPECT_EQ(RobustReadOut(robust, Language::Polish), "odporny szczyt 198.1 m ± 0.4 m (wątpliwości: 2)");
    // The figures and doubts set above are still there, so this shows that the computed flag alone
    // decides whether any text appears.
    robust.computed = false;
    EXPECT_EQ(RobustReadOut(robust, Language::English), "");
    EXPECT_EQ(RobustReadOut(std::nullopt, Language::English), "");
}

TEST(ChartTexts, ApexAndCursorBox) {
    // The time on the axis where the marker stands; the flight's own in brackets when it differs.
    EXPECT_EQ(ApexLabel({217, 149.9, 10.85}, 10.85), "149.9 m · 10.85 s");
    // The two times differ by 0.004 s, which two decimals cannot show, so brackets repeating the
    // same "10.85 s" would only confuse.
    EXPECT_EQ(ApexLabel({217, 149.9, 10.85}, 10.854), "149.9 m · 10.85 s");
    EXPECT_EQ(ApexLabel({645, 320.0, 12.9}, 32.0), "320.0 m · 32.00 s (12.90 s)");
    EXPECT_EQ(ApexLabel({217, 149.9, std::nullopt}, std::nullopt), "149.9 m · —");
    // The third value is the rate over the span: 12.34 m / 2.5 s = 4.936 m/s, shown as 4.9. With a
    // span of zero seconds there is no rate, hence the dash in the next case.
    EXPECT_EQ(CursorLines({2.5, 12.34, 4.936}),
              (std::vector<std::string>{"Δt 2.50 s", "Δh 12.3 m", "Δh/Δt 4.9 m/s"}));
    EXPECT_EQ(CursorLines({0.0, 0.0, std::nullopt}),
              (std::vector<std::string>{"Δt 0.00 s", "Δh 0.0 m", "Δh/Δt —"}));
}

TEST(ChartTexts, StatisticsForTheFlightsShown) {
    analysis::FlightStatistics a;
    a.launchSeconds = 2.25;
    a.rawApexMetres = 100;
    a.apexMetres = 100;
    analysis::FlightStatistics b = a;
    // An apex that differs from the raw one (101.5 against 100) is what makes the estimate row
    // appear.
    b.apexMetres = 101.5; // filtered

    EXPECT_TRUE(StatisticsTable(nullptr, nullptr, Language::Polish).empty());
    const TextTable one = StatisticsTable(&a, nullptr, Language::English);
    ASSERT_EQ(one.size(), 8u); // heading and seven rows: no estimate for an unfiltered flight
    EXPECT_EQ(one[0], (std::vector<std::string>{"", "Altimeter"}));
    EXPECT_EQ(one[1], (std::vector<std::string>{"launch", "2.25 s"}));
    EXPECT_EQ(one[4], (std::vector<std::string>{"landing", "—"}));

    const TextTable two = StatisticsTable(&a, &b, Language::Polish);
    ASSERT_EQ(two.size(), 9u);
    EXPECT_EQ(two[0], (std::vector<std::string>{"", "Altimetr", "Porównanie"}));
    // The estimate row pushes in at index 4, where the one-flight table had the landing. Once one
    // flight needs it, the other fills its cell too, here with its unfiltered 100.0 m.
    EXPECT_EQ(two[4], (std::vector<std::string>{"estymacja", "100.0 m", "101.5 m"}));

    const auto lines = StatisticsLines(&a, &b, Language::English);
    ASSERT_EQ(lines.size(), 2u);
    // A result of 0 from find means the line starts with this text. Unlike the table, the line of
    // the unfiltered flight goes straight from apex to landing with no estimate.
    EXPECT_EQ(lines[0].find("        Altimeter:  launch 2.25 s  to apex —  apex 100.0 m  landing —"), 0u)
        << lines[0];
    EXPECT_NE(lines[1].find("estimate 101.5 m"), std::string::npos) << lines[1];
}

// The robust apex under the panel's figures: value and band per flight, the doubts in words.
TEST(ChartTexts, RobustApexRowsForTheFlightsShown) {
    TextTable empty;
    AppendRobustApexRows(empty, nullptr, nullptr, Language::English);
    EXPECT_TRUE(empty.empty());

    analysis::RobustApex a;
    a.computed = true;
    a.apexMetres = 198.14;
    a.bandMetres = 0.36;
    analysis::RobustApex b = a;
    b.doubts = {analysis::ApexDoubt::WildReadings, analysis::ApexDoubt::RecordEndsNearApex};
    analysis::FlightStatistics s;
    TextTable two = StatisticsTable(&s, &s, Language::English);
    // The number of statistics rows depends on the flights, so it is taken before the append and
    // the new rows are addressed relative to it.
    const std::size_t rows = two.size();
    AppendRobustApexRows(two, &a, &b, Language::English);
    ASSERT_EQ(two.size(), rows + 2);
    EXPECT_EQ(two[rows], (std::vector<std::string>{"robust apex", "198.1 m ± 0.4 m", "198.1 m ± 0.4 m"}));
    // The first doubt's wording itself contains a semicolon, the same mark that joins the doubts,
    // so this cell holds two doubts and cannot be split back on "; ".
    EXPECT_EQ(two[rows + 1],
              (std::vector<std::string>{"doubts", "—",
                                        "a stretch of readings too wild to trust; apex bridged "
                                        "over it; the record ends near the apex"}));

    // With only the comparison flight shown there is a single value column, so its figures stand
    // at index 1, not 2. The appended rows must follow the same columns as the statistics table.
    TextTable one = StatisticsTable(nullptr, &s, Language::Polish);
    AppendRobustApexRows(one, nullptr, &b, Language::Polish);
    EXPECT_EQ(one.back()[0], "wątpliwości");
    EXPECT_EQ(one[one.size() - 2][1], "198.1 m ± 0.4 m");
    ASSERT_EQ(one.back().size(), 2u);
    EXPECT_EQ(one.back()[1].find("odcinek odczytów"), 0u);

    // An apex that was passed but never computed still gets its rows, with a dash; a null pointer
    // means that the flight has no column.
    const analysis::RobustApex none;
    TextTable dash = StatisticsTable(&s, nullptr, Language::English);
    AppendRobustApexRows(dash, &none, nullptr, Language::English);
    EXPECT_EQ(dash.back(), (std::vector<std::string>{"doubts", "—"}));
}

TEST(ChartLayout, LabelBesideAPointKeepsClearOfTheLegend) {
    const Box plot{0, 0, 400, 300};
    const Box legend{300, 0, 100, 60};
    struct Case {
        const char* name;
        double x, y;
        std::vector<Box> obstacles;
        Box expected;
    };
    // The label is 80 by 20 and keeps a gap of 6. Above right of (100, 100) gives left 100 + 6 =
    // 106 and top 100 - 6 - 20 = 74. At (250, 70) that box would reach x 336 and cut into the
    // legend, so it flips to the left: 250 - 6 - 80 = 164. In the corner neither side is free, so
    // it goes to 60 + 6 = 66, under the legend, and is held at 400 - 80 = 320.
    const Case cases[] = {
        {"room above right", 100, 100, {}, {106, 74, 80, 20}},
        {"legend above right", 250, 70, {legend}, {164, 44, 80, 20}},
        {"top edge", 100, 10, {}, {106, 16, 80, 20}},
        {"right top corner: below the legend", 395, 20, {legend}, {320, 66, 80, 20}},
        {"outside the plot", 900, -50, {}, {320, 0, 80, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Box b = PlaceBeside(c.x, c.y, 80, 20, plot, c.obstacles);
        EXPECT_TRUE(b.Inside(plot));
        for (const Box& o : c.obstacles)
            EXPECT_FALSE(b.Intersects(o));
        EXPECT_DOUBLE_EQ(b.left, c.expected.left);
        EXPECT_DOUBLE_EQ(b.top, c.expected.top);
    }
}

TEST(ChartLayout, ValueMarksNeverOverlapNorLeaveThePlot) {
    const Box plot{10, 10, 300, 200};
    std::vector<MarkCandidate> marks;
    // Two curves close together: every second mark of the second would sit on one of the first.
    for (int i = 0; i < 20; ++i) {
        // Points 16 apart carry marks 30 wide, so neighbours on the same curve collide as well,
        // not just the two curves with each other.
        marks.push_back({10.0 + i * 16, 100, 30, 14});
        marks.push_back({12.0 + i * 16, 104, 30, 14});
    }
    marks.push_back({12, 12, 30, 14});    // at the top left corner: goes below its point, inside
    marks.push_back({309, 150, 30, 14});  // at the right edge: moved inside
    marks.push_back({100, 100, 400, 14}); // wider than the plot: left out
    marks.push_back({150, 5, 30, 14});    // a point above the view: no mark pinned to the edge
    const std::vector<Box> legend{{250, 10, 60, 40}};
    const auto placed = PlaceMarks(marks, plot, legend);
    ASSERT_FALSE(placed.empty());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_TRUE(placed[i].box.Inside(plot)) << i;
        EXPECT_FALSE(placed[i].box.Intersects(legend[0])) << i;
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(placed[i].box.Intersects(placed[j].box)) << i << " " << j;
        // The last two candidates, the one too wide and the one above the view, must not be placed
        // at all. The candidate index ties a placed box back to its input.
        EXPECT_LT(placed[i].candidate, marks.size() - 2);
    }
    // The first candidate is placed first, so a later mark that collides with it is the one to
    // give way.
    EXPECT_EQ(placed.front().candidate, 0u);
}

TEST(ChartNavigation, ZoomAroundThePointer) {
    struct Case {
        const char* name;
        AxisSpan span;
        double at, factor, narrowest;
        AxisSpan expected;
    };
    // Each end keeps its share of the distance to the pointer: zooming out by 2 around 25 gives 25
    // - 25 * 2 = -25 and 25 + 75 * 2 = 175, so the span may run past the flight. Halving {10, 11}
    // would fall below the narrowest width of 1 and leaves the span alone, as do a NaN and an
    // empty span.
    const Case cases[] = {
        {"in around the middle", {0, 100}, 50, 0.8, 1, {10, 90}},
        {"in around the left end", {0, 100}, 0, 0.5, 1, {0, 50}},
        {"out around a point", {0, 100}, 25, 2.0, 1, {-25, 175}},
        {"never below one sample", {10, 11}, 10.5, 0.5, 1, {10, 11}},
        {"bad factor", {0, 100}, 50, kNan, 1, {0, 100}},
        {"bad pointer", {0, 100}, kNan, 0.8, 1, {0, 100}},
        {"empty span", {5, 5}, 5, 0.8, 1, {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AxisSpan z = ZoomAround(c.span, c.at, c.factor, c.narrowest);
        EXPECT_DOUBLE_EQ(z.min, c.expected.min);
        EXPECT_DOUBLE_EQ(z.max, c.expected.max);
    }
    // The shift is a fraction of the span's width: -0.1 of 100 moves both ends by -10.
    EXPECT_EQ(PanBy({0, 100}, -0.1), (AxisSpan{-10, 90}));
}

TEST(ChartNavigation, HistoryStepsBackOneZoomAtATime) {
    // Each entry is the view being left. Back returns an optional inside an optional: an empty
    // outer one means no history, an empty inner one means the whole flight.
    ZoomHistory h;
    EXPECT_FALSE(h.Back());
    h.Push(std::nullopt);           // from the whole flight
    h.Push(AxisSpan{0, 100});       // a drag
    h.Push(AxisSpan{10, 90});       // the first wheel step
    h.Push(AxisSpan{20, 80}, true); // the next steps of the same run add nothing
    h.Push(AxisSpan{30, 70}, true);
    EXPECT_EQ(h.Size(), 3u);
    EXPECT_EQ(h.Back(), std::optional<std::optional<AxisSpan>>(AxisSpan{10, 90}));
    EXPECT_EQ(h.Back(), std::optional<std::optional<AxisSpan>>(AxisSpan{0, 100}));
    // This result holds a value, and that value is empty: go back to the whole flight. Comparing
    // with a bare nullopt would test for an exhausted history instead, which is the next line's
    // case.
    EXPECT_EQ(h.Back(), std::make_optional(std::optional<AxisSpan>()));
    EXPECT_FALSE(h.Back());
}

} // namespace
} // namespace alt::ui
