// The apex estimate: refusals, the outlier thresholds, the dip test's reach, dip repair, the confidence
// grades and the cases without launch or without any usable sample.
#include "filter/estimate_apex.h"
#include "filter/outlier_mask.h"
#include "filter/parabolic_opening.h"
#include "filter/repair_dips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace alt::filter {
namespace {

// A clean ballistic arc: apex 100 m at sample `apexIndex`, 10 samples per second unless told.
std::vector<double> Arc(std::size_t n, double apexIndex, double r = 10.0) {
    std::vector<double> h(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The apex index may be fractional: 15 samples centred on 7.5 put the peak between samples
        // 7 and 8.
        const double t = (static_cast<double>(i) - apexIndex) / r;
        // Heights are cut off at the ground. At 10 samples per second the arc meets 0 about 4.5 s,
        // or 45 samples, from the apex, so whatever lies further out is flat.
        h[i] = std::max(0.0, 100.0 - 0.5 * 9.81 * t * t);
    }
    return h;
}

TEST(EstimateApex, RefusesShortSeriesAndNonPositiveRatesWithAClearedResult) {
    // Sixteen samples is the shortest series that runs, so 15 and 16 straddle the limit. NaN has
    // its own row because it fails every ordered comparison, and a guard written as rate <= 0
    // would let it through.
    const struct {
        std::size_t n;
        double rate;
        bool runs;
    } cases[] = {{0, 10.0, false}, {15, 10.0, false}, {16, 10.0, true},
                 {40, 0.0, false}, {40, -5.0, false}, {40, std::nan(""), false}};
    for (const auto& c : cases) {
        const std::vector<double> series = Arc(c.n, c.n / 2.0);
        // Both outputs start with recognisable junk, so that "left alone" and "cleared" can be
        // told apart after a refusal.
        std::vector<double> envelope{42.0};
        ApexResult result{123.0, 2};
        EXPECT_EQ(EstimateApex(series, FilterParams(c.rate), &envelope, &result), c.runs)
            << c.n << " " << c.rate;
        if (c.runs) {
            EXPECT_EQ(envelope.size(), c.n);
        } else {
            // A refusal treats the two outputs differently: the envelope keeps the caller's
            // contents, while the result is reset to zero altitude and zero confidence.
            EXPECT_EQ(envelope, std::vector<double>{42.0});
            EXPECT_EQ(result.apexAltitude, 0.0);
            EXPECT_EQ(result.confidence, 0);
        }
    }
}

TEST(MarkValidSamples, ResidualsExactlyAtTheLimitsAreKept) {
    FilterParams p(10.0);
    // With the dip test off, the residual limits alone decide. Otherwise a lone low sample might
    // be flagged for another reason.
    p.dipTestEnabled = 0;
    const double above = 8.0, below = -2.5;
    const struct {
        // The neighbouring double just past a limit must already count as an outlier, so both
        // comparisons have to be strict. Since the smooth curve is 0, each residual equals the
        // sample without rounding.
        double residual;
        bool outlier;
    } cases[] = {{above, false},
                 {std::nextafter(above, 9.0), true},
                 {below, false},
                 {std::nextafter(below, -3.0), true},
                 {0.0, false}};
    for (const auto& c : cases) {
        std::vector<double> smooth(20, 0.0);
        std::vector<double> series(20, 0.0);
        series[10] = c.residual;
        const auto valid = MarkValidSamples(series, smooth, p);
        for (std::size_t i = 0; i < valid.size(); ++i) {
            const bool masked = c.outlier && i >= 9 && i <= 11; // maskRadius 1 on each side
            EXPECT_EQ(valid[i], masked ? 0 : 1) << c.residual << " at " << i;
        }
    }
}

TEST(MarkValidSamples, DipTestNeedsAFullNeighbourSpanOnBothSides) {
    // At 10 samples per second: gap 2 and span 5 on each side, so indices 7 .. n-8 are tested.
    const FilterParams p(10.0);
    const std::size_t n = 40;
    // Index 7 reaches back to 0 and index 32 forward to 39, the last sample. Index 6 would need
    // sample -1 and index 33 sample 40, so a dip there stays unflagged however deep it is.
    const struct {
        std::size_t dip;
        bool flagged;
    } cases[] = {{6, false}, {7, true}, {n - 8, true}, {n - 7, false}, {20, true}};
    for (const auto& c : cases) {
        std::vector<double> series(n, 50.0);
        series[c.dip] = 40.0;
        const auto valid = MarkValidSamples(series, series, p); // residual test silent: smooth = series
        EXPECT_EQ(valid[c.dip] == 0, c.flagged) << c.dip;
    }
}

TEST(RepairDips, RepairsADipButNeverAnUpwardRun) {
    const FilterParams p(10.0);
    const struct {
        double offset;
        bool repaired;
    } cases[] = {{-6.0, true}, {+6.0, false}};
    // Both runs are equally far from the curve and differ in sign alone, so the sign must be what
    // decides the repair.
    for (const auto& c : cases) {
        std::vector<double> series(60);
        for (std::size_t i = 0; i < series.size(); ++i)
            series[i] = 20.0 + 0.5 * static_cast<double>(i);
        // The copy is taken before the offset goes in, so the smooth curve is the undisturbed
        // ramp.
        const std::vector<double> smooth = series;
        for (std::size_t i = 30; i < 33; ++i)
            series[i] += c.offset;
        std::vector<std::uint8_t> valid(series.size(), 1), repaired(series.size(), 0);
        // The invalid run is one sample wider on either side than the disturbance, 29 .. 33 around
        // 30 .. 32. A repair has to restore the flags of the two undisturbed edge samples as well.
        for (std::size_t i = 29; i < 34; ++i)
            valid[i] = 0;
        const std::vector<double> before = series;
        RepairDips(series, valid, repaired, smooth, p);
        for (std::size_t i = 29; i < 34; ++i) {
            EXPECT_EQ(repaired[i], c.repaired ? 1 : 0) << i;
            EXPECT_EQ(valid[i], c.repaired ? 1 : 0) << i;
            if (c.repaired) {
                // The samples around the gap lie on a straight ramp, so a correct bridge lands on
                // the smooth curve again.
                EXPECT_NEAR(series[i], smooth[i], 1e-6) << i;
            } else {
                EXPECT_EQ(series[i], before[i]) << i;
            }
        }
    }
}

TEST(ParabolicOpening, CutsANarrowSpikeAndFollowsASmoothArc) {
    const FilterParams p(10.0);
    std::vector<double> series = Arc(100, 50.0);
    const std::vector<double> clean = series;
    // Sample 70 lies 2 s after the apex at 80.4 m, so the spike lifts it to 100.4 m, above the
    // true apex. The loop below includes this index, where the envelope must come back down.
    series[70] += 20.0;
    std::vector<double> envelope;
    ParabolicOpening(series, std::vector<std::uint8_t>(series.size(), 1), p, envelope);
    // Vertices sit on whole samples, so a smooth arc comes back to within a few centimetres.
    for (std::size_t i = 0; i < series.size(); ++i)
        EXPECT_NEAR(envelope[i], clean[i], 0.1) << i;
}

TEST(ParabolicOpening, NoValidSampleLeavesTheSentinel) {
    std::vector<double> envelope;
    // With each flag at 0 there is nothing to build an envelope from. The entries then hold a
    // number far below any altitude, which cannot be mistaken for ground level.
    ParabolicOpening(std::vector<double>(20, 1.0), std::vector<std::uint8_t>(20, 0), FilterParams(10.0),
                     envelope);
    for (const double v : envelope)
        EXPECT_EQ(v, -1e18);
}

TEST(EstimateApex, ConfidenceFollowsTheShareOfKeptSamplesAroundTheApex) {
    // Spikes every `spacing` samples around the apex each mask three samples. The slow-climb test is
    // switched off so that the descent decides the verdict.
    const struct {
        // Counting three masked samples per spike in the window 725 .. 775: spacing 20 gives 3
        // spikes and keeps 42 of 51, spacing 8 gives 7 and keeps 30, spacing 4 gives 13 and keeps
        // 12. Spacing 0 adds no spikes.
        int spacing;
        int confidence;
    } cases[] = {{0, 2}, {20, 2}, {8, 1}, {4, 0}};
    for (const auto& c : cases) {
        FilterParams p(50.0); // the apex window holds 51 samples
        p.slowClimbRate = 0.0;
        std::vector<double> series = Arc(1500, 750.0, 50.0);
        if (c.spacing > 0) {
            for (int d = 0; d <= 24; d += c.spacing) {
                // At d = 0 both lines hit sample 750, so the centre spike is 40 m high and the
                // others 20 m.
                series[750 + d] += 20.0;
                series[750 - d] += 20.0;
            }
        }
        ApexResult result;
        ASSERT_TRUE(EstimateApex(series, p, nullptr, &result));
        EXPECT_EQ(result.confidence, c.confidence) << c.spacing;
        // The grade may fall, but the altitude must hold: even with most of the window masked, the
        // spikes may not lift the estimate by more than half a metre.
        EXPECT_NEAR(result.apexAltitude, 100.0, 0.5) << c.spacing;
    }
}

TEST(EstimateApex, WithoutLaunchTheSearchStartsAtTheFirstSampleNearThePeak) {
    std::vector<double> series(200);
    for (std::size_t i = 0; i < series.size(); ++i) {
        const double t = (static_cast<double>(i) - 100.0) / 10.0;
        // The curve rises from -2.5 m at sample 0 to 2.5 m at sample 100 and sinks again.
        series[i] = 2.5 - 0.05 * t * t; // never above the 3 m launch threshold
    }
    ApexResult result;
    ASSERT_TRUE(EstimateApex(series, FilterParams(10.0), nullptr, &result));
    EXPECT_NEAR(result.apexAltitude, 2.5, 0.1);
}

TEST(EstimateApex, NoUsableSampleReportsThePlainMaximumAsDoubtful) {
    std::vector<double> series(64);
    for (std::size_t i = 0; i < series.size(); ++i)
        series[i] = i % 2 ? 50.0 : -50.0;
    // Index 20 is even and would hold -50, so this makes 51 the single highest sample and the
    // expected answer unambiguous.
    series[20] = 51.0;
    std::vector<double> envelope;
    ApexResult result;
    // The call still succeeds: lack of usable samples is reported through confidence 0, and the
    // envelope is then the input itself.
    ASSERT_TRUE(EstimateApex(series, FilterParams(10.0), &envelope, &result));
    EXPECT_EQ(result.apexAltitude, 51.0);
    EXPECT_EQ(result.confidence, 0);
    EXPECT_EQ(envelope, series);
}

} // namespace
} // namespace alt::filter
