// The chart's read-outs: where comparison points go, what lies under the pointer and between the
// cursors, the apex and the range of the points in view, with the bad inputs a pointer produces.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "analysis/chart_analysis.h"

namespace alt::analysis {
namespace {

// NaN compares false with every number, so a plain range test can let it through; the cases below
// feed it in both as a position and as data.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(ComparisonMapping, PlacesPointsAtTheirTimeOnTheCurrentAxis) {
    struct Case {
        const char* name;
        uint32_t mainRate, compareRate;
        ComparisonOptions options;
        std::optional<double> mainLaunch, compareLaunch;
        double scale, offset;
    };
    // The scale is mainRate / compareRate, 200 / 500 = 0.4. The offset is the current launch point
    // less the scaled comparison one, so sample by sample it is 60 - 1.0 x 50 = 10. A rate of 0
    // gives no usable ratio, and the plain 1.0 and 0.0 are expected instead.
    const Case cases[] = {
        {"same rate", 200, 200, {}, {}, {}, 1.0, 0.0},
        // 50 per second under 20 per second: comparison point 250 (5 s) at current point 100 (5 s).
        {"faster comparison", 200, 500, {}, {}, {}, 0.4, 0.0},
        {"slower comparison", 500, 200, {}, {}, {}, 2.5, 0.0},
        {"sample by sample", 200, 500, {true, false}, {}, {}, 1.0, 0.0},
        {"comparison rate 0", 200, 0, {}, {}, {}, 1.0, 0.0},
        {"current rate 0", 0, 200, {}, {}, {}, 1.0, 0.0},
        // Launch at 3 s (point 60) and at 1 s (point 50 of the comparison, x 20): shifted by 40.
        {"launches aligned", 200, 500, {false, true}, 3.0, 1.0, 0.4, 40.0},
        {"aligned sample by sample", 200, 500, {true, true}, 3.0, 1.0, 1.0, 10.0},
        {"no comparison launch", 200, 500, {false, true}, 3.0, {}, 0.4, 0.0},
        {"aligned with rate 0", 200, 0, {false, true}, 3.0, 1.0, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TimeMapping m =
            ComparisonMapping(c.mainRate, c.compareRate, c.options, c.mainLaunch, c.compareLaunch);
        EXPECT_DOUBLE_EQ(m.scale, c.scale);
        EXPECT_DOUBLE_EQ(m.offset, c.offset);
    }
    const TimeMapping faster = ComparisonMapping(200, 500, {}, {}, {});
    EXPECT_DOUBLE_EQ(faster.X(250), 100.0);
}

TEST(PointAt, FindsTheNearestPointOrNone) {
    struct Case {
        const char* name;
        std::size_t count;
        TimeMapping map;
        double x;
        std::optional<std::size_t> point;
    };
    // PointAt has to undo the map: (50 - 10) / 0.4 = 100, and (50.3 - 10) / 0.4 = 100.75 gives
    // 101. Half a step beyond either end still belongs to the end point, so 99.5 gives 99 and not
    // a rounded 100, which would lie past the data. A scale of 0 cannot be undone and finds
    // nothing.
    const Case cases[] = {
        {"on a point", 100, {}, 42.0, 42},
        {"rounds to nearer", 100, {}, 42.6, 43},
        {"half a step before the first", 100, {}, -0.5, 0},
        {"beyond the first", 100, {}, -0.6, {}},
        {"half a step after the last", 100, {}, 99.5, 99},
        {"beyond the last", 100, {}, 99.6, {}},
        {"empty series", 0, {}, 0.0, {}},
        {"one point", 1, {}, 0.2, 0},
        {"mapped", 1000, {0.4, 10.0}, 50.0, 100},
        {"mapped between", 1000, {0.4, 10.0}, 50.3, 101},
        {"before a shifted series", 1000, {0.4, 10.0}, 5.0, {}},
        {"not a number", 100, {}, kNan, {}},
        {"infinite", 100, {}, std::numeric_limits<double>::infinity(), {}},
        {"no scale", 100, {0.0, 0.0}, 3.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PointAt(c.count, c.map, c.x), c.point);
    }
}

TEST(ReadOutAt, ShowsTimeAltitudeClimbAndComparison) {
    // 20 per second: 1 m per point, so the change of 1 m per sample is a climb of 20 m/s.
    std::vector<double> altitude(200), change(198, 1.0), compare(500);
    for (std::size_t k = 0; k < altitude.size(); ++k)
        altitude[k] = static_cast<double>(k);
    for (std::size_t k = 0; k < compare.size(); ++k)
        compare[k] = 1000.0 + static_cast<double>(k);
    ReadOutSource source{altitude, change, 200, compare, TimeMapping{0.4, 0.0}};

    ReadOut r = ReadOutAt(source, 100.0);
    ASSERT_TRUE(r.seconds && r.metres && r.climb && r.compareMetres);
    EXPECT_DOUBLE_EQ(*r.seconds, 5.0);
    EXPECT_DOUBLE_EQ(*r.metres, 100.0);
    EXPECT_DOUBLE_EQ(*r.climb, 20.0);
    EXPECT_DOUBLE_EQ(*r.compareMetres, 1250.0); // comparison point 250 is 5 s too

    // Between two samples the time is that of the sample shown.
    EXPECT_DOUBLE_EQ(*ReadOutAt(source, 99.8).seconds, 5.0);

    // Past the current flight only the comparison is there; past both nothing at all.
    r = ReadOutAt(source, 199.8);
    // Point 199 is the flight's last and 199.8 lies more than half a step beyond it, while 199.8 /
    // 0.4 = 499.5 still reaches the comparison's last point, 499.
    EXPECT_TRUE(r.seconds && r.compareMetres);
    EXPECT_FALSE(r.metres || r.climb);
    r = ReadOutAt(source, 500.0);
    EXPECT_FALSE(r.seconds || r.metres || r.climb || r.compareMetres);

    // The last two points have no change value; a rate of 0 gives neither time nor climb.
    EXPECT_FALSE(ReadOutAt(source, 199.0).climb);
    source.rate = 0;
    r = ReadOutAt(source, 10.0);
    EXPECT_TRUE(r.metres);
    EXPECT_FALSE(r.seconds || r.climb);

    // The vector changes after the source was built and the source is expected to show it, so the
    // source refers to the caller's data, which must outlive it.
    altitude[10] = kNan;
    source.rate = 200;
    EXPECT_FALSE(ReadOutAt(source, 10.0).metres);
}

TEST(Between, CursorFiguresOrNothingOutsideTheData) {
    std::vector<double> altitude(200);
    for (std::size_t k = 0; k < altitude.size(); ++k)
        altitude[k] = 0.5 * static_cast<double>(k);
    struct Case {
        const char* name;
        std::vector<double> values;
        uint32_t rate;
        double a, b;
        // `rate_` is the expected climb in metres per second, compared with metresPerSecond;
        // `rate` above is the sampling rate in samples per 10 s.
        std::optional<double> seconds, metres, rate_;
    };
    // Time is the cursor distance over the rate: 40 points at 20 per second are 2 s, and 40 x 0.5
    // m are 20 m. Backward both turn negative, so the climb stays 10. At the same place it would
    // be 0 / 0 and is left empty. Cursor B at 900 still has a time, 880 / 20 = 44 s, but no
    // altitude.
    const Case cases[] = {
        {"forward", altitude, 200, 20, 60, 2.0, 20.0, 10.0},
        {"backward", altitude, 200, 60, 20, -2.0, -20.0, 10.0},
        {"same place", altitude, 200, 30, 30, 0.0, 0.0, {}},
        {"B outside the data", altitude, 200, 20, 900, 44.0, {}, {}},
        {"rate 0", altitude, 0, 20, 60, {}, {}, {}},
        {"one point", {5.0}, 200, 0, 0.2, 0.01, 0.0, 0.0},
        {"no points", {}, 200, 0, 10, 0.5, {}, {}},
        {"not a number", altitude, 200, kNan, 10, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CursorSpan s = Between(c.values, c.rate, c.a, c.b);
        // Presence has to agree before the values are compared, as dereferencing an empty optional
        // is undefined.
        ASSERT_EQ(s.seconds.has_value(), c.seconds.has_value());
        ASSERT_EQ(s.metres.has_value(), c.metres.has_value());
        ASSERT_EQ(s.metresPerSecond.has_value(), c.rate_.has_value());
        if (c.seconds) {
            EXPECT_NEAR(*s.seconds, *c.seconds, 1e-12);
        }
        if (c.metres) {
            EXPECT_NEAR(*s.metres, *c.metres, 1e-12);
        }
        if (c.rate_) {
            EXPECT_NEAR(*s.metresPerSecond, *c.rate_, 1e-12);
        }
    }
}

TEST(FindApex, HighestPointOrTheEstimateWhereTheCurveTopsOut) {
    const std::vector<double> curve{0, 10, 50, kNan, 149.9, 120, 149.9};
    auto apex = FindApex(curve, 200);
    ASSERT_TRUE(apex);
    EXPECT_EQ(apex->index, 4u); // the first of equal tops
    EXPECT_DOUBLE_EQ(apex->metres, 149.9);
    EXPECT_DOUBLE_EQ(*apex->seconds, 0.2);

    // The estimate replaces the height but not the place: the index stays that of the highest
    // sample. A rate of 0 leaves the time empty.
    apex = FindApex(curve, 0, 152.3);
    ASSERT_TRUE(apex);
    EXPECT_EQ(apex->index, 4u);
    EXPECT_DOUBLE_EQ(apex->metres, 152.3);
    EXPECT_FALSE(apex->seconds);

    EXPECT_FALSE(FindApex({}, 200));
    EXPECT_FALSE(FindApex(std::vector<double>{kNan, kNan}, 200));
}

TEST(VisibleRange, OnlyThePointsInView) {
    const std::vector<double> change{0, 5, -3, 2, kNan, 1, 40};
    struct Case {
        const char* name;
        TimeMapping map;
        double from, to;
        std::optional<double> min, max;
    };
    // Both bounds count as in view, and NaN points are passed over: 1.5 to 5.2 holds points 2 to
    // 5, that is -3, 2, NaN and 1, hence -3 and 2. A view without a usable point has no range at
    // all, not one of 0 to 0.
    const Case cases[] = {
        {"all", {}, -10, 10, -3, 40},
        {"middle", {}, 1.5, 5.2, -3, 2},
        {"one point", {}, 2.9, 3.1, 2, 2},
        {"between two points", {}, 3.2, 3.8, {}, {}},
        {"only not a number", {}, 4, 4, {}, {}},
        {"outside", {}, 20, 30, {}, {}},
        {"reversed", {}, 5.2, 1.5, -3, 2},
        {"mapped", {2.0, 1.0}, 3, 5, -3, 5}, // points 1 and 2 at x 3 and 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = VisibleRange(change, c.map, c.from, c.to);
        ASSERT_EQ(r.has_value(), c.min.has_value());
        if (r) {
            EXPECT_DOUBLE_EQ(r->min, *c.min);
            EXPECT_DOUBLE_EQ(r->max, *c.max);
        }
    }
}

} // namespace
} // namespace alt::analysis
