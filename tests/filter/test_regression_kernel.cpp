// Numerical building blocks: rounding, median, bisquare, solve, fit, running median, local regression.
#include "filter/regression_kernel.h"
#include "filter/robust_smooth.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace alt::filter {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(RoundHalfUp, RoundsHalvesUpAndTruncatesTowardZero) {
    // The rule is to add a half and then truncate toward zero: 2.49 becomes 2.99 and gives 2, -0.7
    // becomes -0.2 and gives 0, -2.5 becomes -2. Values beyond int are pinned to its limits and
    // NaN gives 0, because converting them directly is undefined in C++.
    const struct {
        double x;
        int expected;
    } cases[] = {{2.5, 3},         {2.49, 2},        {-0.7, 0},         {0.0, 0},
                 {24.999, 25},     {-2.5, -2},       {kNaN, 0},         {kInf, INT_MAX},
                 {-kInf, INT_MIN}, {1e300, INT_MAX}, {-1e300, INT_MIN}, {2147483646.6, INT_MAX}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfUp(c.x), c.expected) << c.x;
}

TEST(MedianOf, OddPicksMiddleEvenAveragesTheTwoMiddle) {
    // Four values have no middle one, so 2 and 10 are averaged to 6. The next case is unsorted,
    // which shows that the caller need not sort.
    EXPECT_EQ(MedianOf(std::vector<double>{1, 2, 10, 20}), 6.0);
    EXPECT_EQ(MedianOf(std::vector<double>{20, 1, 10}), 10.0);
    EXPECT_EQ(MedianOf(std::vector<double>{7}), 7.0);
}

TEST(MedianOf, NaNSortsLastInsteadOfBreakingTheSort) {
    std::vector<double> values(40, 1.0);
    // This puts NaN at 14 of 40 places. Sorted last, they leave -5 and twenty-five ones in front,
    // so the middle positions 19 and 20 both hold 1. Sorting with a plain < would be undefined
    // here, since NaN breaks the ordering that std::sort requires.
    for (std::size_t i = 0; i < values.size(); i += 3)
        values[i] = kNaN;
    values[1] = -5.0;
    EXPECT_EQ(MedianOf(values), 1.0);
}

TEST(BisquareWeight, EdgesAndMiddle) {
    EXPECT_EQ(BisquareWeight(1.0), 0.0);
    EXPECT_EQ(BisquareWeight(-1.0), 0.0);
    // The weight is (1 - u * u) squared: for 0.5 that is 0.75 squared, or 0.5625, which a double
    // holds exactly.
    EXPECT_EQ(BisquareWeight(0.5), 0.5625);
    EXPECT_EQ(BisquareWeight(-0.5), 0.5625);
    EXPECT_EQ(BisquareWeight(0.0), 1.0);
    // Beyond the edge the formula would grow again, and for infinity it would give infinity, so
    // the cut-off at 1 has to come first.
    EXPECT_EQ(BisquareWeight(kInf), 0.0);
}

TEST(Solve3x3, PivotTieKeepsTheUpperRow) {
    // Rows 0 and 1 tie in column 0. Keeping row 0 as pivot gives a different rounding than taking row 1;
    // the expected values come from eliminating with row 0 first.
    AugmentedSystem a{{{2.0, 1.0, 1.0, 4.0}, {-2.0, 3.0, 1.0, 2.0}, {1.0, 1.0, 3.0, 5.0}}};
    // The solver works in place, so the rows are copied beforehand to have something to compare
    // with.
    AugmentedSystem expectedAfter = a;
    QuadraticCoefficients x{};
    ASSERT_TRUE(Solve3x3(a, x));
    // Row 0 stays first: elimination never swapped it away.
    EXPECT_EQ(a[0], expectedAfter[0]);
    EXPECT_NEAR(x[0], 1.0, 1e-12);
    EXPECT_NEAR(x[1], 1.0, 1e-12);
    EXPECT_NEAR(x[2], 1.0, 1e-12);
}

TEST(Solve3x3, LargerLowerPivotIsSwappedUp) {
    AugmentedSystem a{{{1.0, 2.0, 0.0, 3.0}, {-4.0, 0.0, 1.0, -3.0}, {0.0, 1.0, 1.0, 2.0}}};
    QuadraticCoefficients x{};
    ASSERT_TRUE(Solve3x3(a, x));
    // Pivots are compared by magnitude. A signed comparison would rank -4 below 1 and keep the
    // smaller row on top.
    EXPECT_EQ(a[0][0], -4.0);
    EXPECT_NEAR(x[0], 1.0, 1e-12);
    EXPECT_NEAR(x[1], 1.0, 1e-12);
    EXPECT_NEAR(x[2], 1.0, 1e-12);
}

TEST(Solve3x3, TinyPivotFailsAndLeavesTheResultUnwritten) {
    // The second row is twice the first, so eliminating the first column leaves nothing to pivot
    // on in the second.
    AugmentedSystem singular{{{1.0, 2.0, 3.0, 1.0}, {2.0, 4.0, 6.0, 2.0}, {0.0, 0.0, 0.0, 0.0}}};
    QuadraticCoefficients x{7.0, 8.0, 9.0};
    EXPECT_FALSE(Solve3x3(singular, x));
    // A failed solve writes no part of the result, so callers must look at the return value before
    // they use the coefficients.
    EXPECT_EQ(x, (QuadraticCoefficients{7.0, 8.0, 9.0}));
    // The last column is tested too.
    AugmentedSystem lastPivot{{{1.0, 0.0, 0.0, 1.0}, {0.0, 1.0, 0.0, 1.0}, {0.0, 0.0, 1e-301, 1.0}}};
    // The first two pivots are 1 and pass. The third is not zero, but 1e-301 is small enough to
    // count as singular.
    EXPECT_FALSE(Solve3x3(lastPivot, x));
}

TEST(FitWeightedQuadratic, RecoversAnExactParabola) {
    std::vector<double> x, y, w;
    for (int k = -5; k <= 5; ++k) {
        x.push_back(k);
        y.push_back(3.0 - 2.0 * k + 0.5 * k * k);
        w.push_back(1.0);
    }
    QuadraticCoefficients c{};
    FitWeightedQuadratic(x, y, w, x.size(), c);
    // The tolerance is needed because a small ridge, 1e-9 in the next test, shifts the solution
    // slightly away from the exact parabola.
    EXPECT_NEAR(c[0], 3.0, 1e-6);
    EXPECT_NEAR(c[1], -2.0, 1e-6);
    EXPECT_NEAR(c[2], 0.5, 1e-6);
}

TEST(FitWeightedQuadratic, SingleWeightedPointSolvesThroughTheRidge) {
    const std::vector<double> x{0.0, 1.0, 2.0}, y{5.0, 100.0, -100.0}, w{0.25, 0.0, 0.0};
    QuadraticCoefficients c{};
    FitWeightedQuadratic(x, y, w, 3, c);
    // The one weighted point sits at x = 0, so the sums involving x vanish and the ridge alone
    // keeps their pivots above zero. The constant comes out as 1.25 / 0.250000001, just below 5.
    EXPECT_EQ(c[0], 0.25 * 5.0 / (0.25 + 1e-9));
    EXPECT_EQ(c[1], 0.0);
    EXPECT_EQ(c[2], 0.0);
}

TEST(FitWeightedQuadratic, ZeroWeightPointsTakeNoPartEvenWhenNotFinite) {
    // Multiplying by a zero weight would not remove the last two points, since 0 times NaN or
    // infinity is NaN. They have to be skipped. The three that remain lie on y = x * x.
    const std::vector<double> x{-1.0, 0.0, 1.0, 2.0, 3.0}, y{1.0, 0.0, 1.0, kNaN, kInf},
        w{1.0, 1.0, 1.0, 0.0, 0.0};
    QuadraticCoefficients c{};
    FitWeightedQuadratic(x, y, w, x.size(), c);
    EXPECT_NEAR(c[2], 1.0, 1e-6);
    EXPECT_NEAR(c[0], 0.0, 1e-6);
}

TEST(FitWeightedQuadratic, NoWeightAtAllGivesZero) {
    const std::vector<double> x{0.0, 1.0}, y{4.0, 5.0}, w{0.0, 0.0};
    // The coefficients start at 1 so that the zeros must have been written; unlike a failed solve,
    // this fit does set its output.
    QuadraticCoefficients c{1.0, 1.0, 1.0};
    FitWeightedQuadratic(x, y, w, 2, c);
    EXPECT_EQ(c, (QuadraticCoefficients{0.0, 0.0, 0.0}));
}

TEST(RunningMedian, WindowsAreCutShortAtTheEnds) {
    // With half-width 2 a full window holds five samples: index 2 sees the first five, whose
    // median is 3, and index 3 sees the last five, whose median is 4.
    const std::vector<double> series{1, 2, 10, 20, 3, 4};
    std::vector<double> out;
    RunningMedian(series, 2, out);
    // Index 0 sees 1, 2, 10; index 1 sees 1, 2, 10, 20 (even: 6); index 4 sees 10, 20, 3, 4 (even: 7);
    // index 5 sees 20, 3, 4.
    EXPECT_EQ(out, (std::vector<double>{2, 6, 3, 4, 7, 4}));
}

TEST(EmptySeries, GivesEmptyOutputs) {
    const std::vector<double> empty;
    // The leftover element shows that the output is resized to match the input and not merely left
    // untouched.
    std::vector<double> out{1.0};
    RunningMedian(empty, 3, out);
    EXPECT_TRUE(out.empty());
    out = {1.0};
    LocalQuadraticSmooth(empty, empty, 3, out);
    EXPECT_TRUE(out.empty());
    out = {1.0};
    // An empty series with a valid rate counts as success, unlike a bad rate.
    EXPECT_TRUE(RobustSmooth(empty, FilterParams(10.0), out));
    EXPECT_TRUE(out.empty());
}

TEST(LocalQuadraticSmooth, ReproducesAParabolaIncludingTheEnds) {
    std::vector<double> series;
    for (int k = 0; k < 30; ++k)
        series.push_back(100.0 + 3.0 * k - 0.2 * k * k);
    std::vector<double> out;
    // At index 0 a half-width of 4 leaves samples 0 .. 4 to fit, and the one-sided window must
    // still follow the curve without bias.
    LocalQuadraticSmooth(series, std::vector<double>(series.size(), 1.0), 4, out);
    for (std::size_t k = 0; k < series.size(); ++k)
        EXPECT_NEAR(out[k], series[k], 1e-5) << k;
}

TEST(LocalQuadraticSmooth, AllZeroRobustnessStillFitsThroughTheMinimumSupportRule) {
    std::vector<double> series(20);
    for (std::size_t k = 0; k < series.size(); ++k)
        series[k] = 2.0 * static_cast<double>(k);
    std::vector<double> out;
    // Taken literally, zero weights would make the fit return 0 throughout. Getting the line back
    // shows that the rule puts usable weights in their place.
    LocalQuadraticSmooth(series, std::vector<double>(series.size(), 0.0), 3, out);
    for (std::size_t k = 0; k < series.size(); ++k)
        EXPECT_NEAR(out[k], series[k], 1e-5) << k;
}

TEST(LocalQuadraticSmooth, PointsAtWeightZeroAreIgnoredWhenEnoughSupportRemains) {
    std::vector<double> series(21, 10.0);
    std::vector<double> robustness(21, 1.0);
    series[10] = 1000.0;
    robustness[10] = 0.0;
    std::vector<double> out;
    // The window 5 .. 15 keeps ten weighted samples at 10 m, enough for the rule to stay out of
    // play. Were it to step in, the 1000 m reading could count again.
    LocalQuadraticSmooth(series, robustness, 5, out);
    EXPECT_NEAR(out[10], 10.0, 1e-6);
}

TEST(RobustSmooth, ExactResidualZeroKeepsFullWeight) {
    // A clean straight line: every residual after the first smooth is (nearly) zero and counts as below
    // the curve, so the line comes back unchanged.
    std::vector<double> line(200);
    for (std::size_t k = 0; k < line.size(); ++k)
        line[k] = 0.5 * static_cast<double>(k);
    std::vector<double> out;
    ASSERT_TRUE(RobustSmooth(line, FilterParams(10.0), out));
    for (std::size_t k = 0; k < line.size(); ++k)
        EXPECT_NEAR(out[k], line[k], 1e-6) << k;
}

TEST(RobustSmooth, RejectsUpwardSpikesSoonerThanDips) {
    std::vector<double> series(300, 50.0);
    // In bisquare terms, 4 over a cut-off of 2 is past the edge and weighs 0, while 4 over 5 is
    // 0.8 and still weighs about 0.13. That is why one bump vanishes and the other leaves a dent.
    series[100] = 54.0; // 4 above: beyond the last passes' cut-off of 2 above
    series[200] = 46.0; // 4 below: within the cut-off of 5 below, still pulls the curve
    std::vector<double> out;
    ASSERT_TRUE(RobustSmooth(series, FilterParams(10.0), out));
    EXPECT_NEAR(out[100], 50.0, 1e-6);
    EXPECT_LT(out[200], 50.0 - 0.05);
}

TEST(RobustSmooth, RefusesANonPositiveRate) {
    const std::vector<double> series{1.0, 2.0, 3.0};
    for (const double rate : {0.0, -1.0, kNaN}) {
        std::vector<double> out;
        EXPECT_FALSE(RobustSmooth(series, FilterParams(rate), out));
        // On refusal the output is a copy of the input, so a caller that ignores the return value
        // still holds a series of the right length.
        EXPECT_EQ(out, series);
    }
}

} // namespace
} // namespace alt::filter
