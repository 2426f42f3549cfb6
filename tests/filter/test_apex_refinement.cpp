// Apex refinement: cap bounds and hull smoothing, the free-fall cap, the ballistic rebuild's limits and
// trimming, and the unimodal pass's tolerance.
#include "filter/apex_refinement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace alt::filter {
namespace {

using Mask = std::vector<std::uint8_t>;

TEST(RefineApexCap, ApexAtEitherEndOrATinyCapIsLeftAlone) {
    const FilterParams p(10.0);
    const std::vector<double> ramp{10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    for (const int apex : {0, 9}) {
        std::vector<double> envelope = ramp;
        EXPECT_EQ(RefineApexCap(envelope, Mask(ramp.size(), 1), apex, p, true), apex);
        EXPECT_EQ(envelope, ramp);
    }
    // The cap (within 8 m of the apex) spans three samples: e - q = 2.
    const std::vector<double> narrow{0, 0, 0, 10, 12, 10, 0, 0, 0};
    std::vector<double> envelope = narrow;
    EXPECT_EQ(RefineApexCap(envelope, Mask(narrow.size(), 1), 4, p, true), 4);
    EXPECT_EQ(envelope, narrow);
}

TEST(RefineApexCap, BelowTwoAndAHalfSamplesPerSecondTheCapBecomesItsHull) {
    const FilterParams p(2.0); // moving-average half width rnd(0.4) = 0
    std::vector<double> envelope{0, 5, 9, 7, 10, 9, 5, 0};
    EXPECT_EQ(RefineApexCap(envelope, Mask(envelope.size(), 1), 4, p, false), 4);
    EXPECT_EQ(envelope, (std::vector<double>{0, 5, 9, 9.5, 10, 9, 5, 0}));
}

TEST(RefineApexCap, AClearlyHigherSampleElsewhereBlocksUnforcedSmoothing) {
    const FilterParams p(2.0);
    const std::vector<double> cap{0, 5, 9, 7, 10, 13, 5, 0};
    std::vector<double> envelope = cap;
    EXPECT_EQ(RefineApexCap(envelope, Mask(cap.size(), 1), 2, p, false), 2);
    EXPECT_EQ(envelope, cap);
}

TEST(CapByFreeFall, NothingHigherAfterTheStartChangesNothing) {
    const FilterParams p(10.0);
    std::vector<double> envelope(40);
    for (std::size_t i = 0; i < envelope.size(); ++i)
        envelope[i] = 100.0 - 0.2 * static_cast<double>(i);
    const std::vector<double> before = envelope;
    EXPECT_EQ(CapByFreeFall(envelope, Mask(envelope.size(), 1), 10, p), -1);
    EXPECT_EQ(envelope, before);
}

TEST(CapByFreeFall, CapsARiseThatNoLaterSampleCanExplain) {
    const FilterParams p(10.0);
    // A climb to 60 m at index 20, an excluded stretch reading 70 m, and the flight found again at 65 m
    // from index 27: the climb went on through the gap, but not as high as the excluded readings.
    std::vector<double> envelope(80);
    Mask kept(envelope.size(), 1);
    for (std::size_t i = 0; i < envelope.size(); ++i) {
        const double x = static_cast<double>(i);
        envelope[i] = i <= 20 ? 50.0 + 0.5 * x : i < 27 ? 70.0 : 65.0 - 0.3 * (x - 27.0);
        if (i > 20 && i < 27) kept[i] = 0;
    }
    const int apex = CapByFreeFall(envelope, kept, 20, p);
    ASSERT_GT(apex, 20);
    // The gap is brought down towards what a free fall onto 65 m explains (at most 66.8 m), then the
    // forced cap smoothing rounds it off.
    for (std::size_t i = 21; i < 27; ++i) {
        EXPECT_LT(envelope[i], 67.0) << i;
        EXPECT_GT(envelope[i], 60.0) << i;
    }
    EXPECT_LT(envelope[apex], 67.0);
}

// A climb at `speed` m/s that runs into a gap of wildly high readings at index 50, followed by readings
// that fall far faster than gravity allows, at 10 samples per second.
struct GapFixture {
    std::vector<double> envelope, pristine;
    Mask kept;

    explicit GapFixture(double speed) : envelope(100), pristine(100), kept(100, 1) {
        for (int k = 0; k < 100; ++k) {
            double h;
            if (k < 50) {
                h = 50.0 + speed * static_cast<double>(k - 49) / 10.0;
            } else if (k < 60) {
                h = 200.0;
                kept[k] = 0;
            } else {
                h = 45.0 - 4.0 * static_cast<double>(k - 60);
            }
            pristine[k] = h;
            envelope[k] = k >= 50 && k < 60 ? 50.0 : h;
        }
    }
};

TEST(ReconstructBallisticApex, ClimbSpeedMustBePositiveAndBelowTheLaunchLimit) {
    const FilterParams p(10.0);
    const struct {
        double speed;
        bool rebuilt;
    } cases[] = {{10.0, true}, {24.0, true}, {25.5, false}, {30.0, false}, {0.0, false}, {-3.0, false}};
    for (const auto& c : cases) {
        GapFixture f(c.speed);
        const std::vector<double> before = f.envelope;
        const Mask keptBefore = f.kept;
        double height = -1.0;
        const int apex = ReconstructBallisticApex(f.envelope, f.pristine, f.kept, 45, 85, p, height);
        EXPECT_EQ(apex >= 0, c.rebuilt) << c.speed;
        if (c.rebuilt) {
            EXPECT_NEAR(height, 50.0 + c.speed * c.speed / (2.0 * 9.81), 1e-6) << c.speed;
            EXPECT_EQ(apex, 49 + static_cast<int>(std::floor(c.speed / 9.81 * 10.0 + 0.5)));
            EXPECT_NEAR(f.envelope[apex], height, 0.1);
        } else {
            EXPECT_EQ(f.envelope, before) << c.speed;
            EXPECT_EQ(f.kept, keptBefore) << c.speed;
        }
    }
}

TEST(ReconstructBallisticApex, TrimsHighPointsButGivesUpBelowSixtyPercent) {
    const FilterParams p(10.0); // pre-gap window 10 samples, 6 must remain
    const struct {
        int raised;
        bool rebuilt;
    } cases[] = {{2, true}, {4, true}, {5, false}};
    for (const auto& c : cases) {
        GapFixture f(10.0);
        for (int k = 0; k < c.raised; ++k)
            f.pristine[41 + 2 * k] += 5.0;
        double height = 0.0;
        const int apex = ReconstructBallisticApex(f.envelope, f.pristine, f.kept, 45, 85, p, height);
        EXPECT_EQ(apex >= 0, c.rebuilt) << c.raised;
        if (c.rebuilt) {
            // The rebuilt rise starts at the first trimmed point, which is no longer a kept sample.
            EXPECT_EQ(f.kept[41], 0);
            EXPECT_EQ(f.kept[40], 1);
            EXPECT_NEAR(f.envelope[41], 50.0 - 8.0, 1e-6);
        }
    }
}

TEST(EnforceUnimodal, ToleratesABumpOfExactlyTheToleranceAndBridgesLarger) {
    const struct {
        std::vector<double> before;
        int apex;
        std::vector<double> after;
    } cases[] = {
        {{10, 9, 9.5, 8}, 0, {10, 9, 9.5, 8}},
        {{10, 9, 9.75, 8}, 0, {10, 9, 8.5, 8}},
        {{8, 9.75, 9, 10}, 3, {8, 8.5, 9, 10}},
        {{10, 9, 12, 12}, 0, {10, 9, 12, 12}}, // never back down: the tail stays
        {{5, 6, 10, 6, 5}, 2, {5, 6, 10, 6, 5}},
    };
    for (const auto& c : cases) {
        std::vector<double> envelope = c.before;
        EnforceUnimodal(envelope, c.apex, 0.5);
        EXPECT_EQ(envelope, c.after);
    }
    std::vector<double> untouched{1, 2, 3};
    EnforceUnimodal(untouched, -1, 0.5);
    EnforceUnimodal(untouched, 3, 0.5);
    EXPECT_EQ(untouched, (std::vector<double>{1, 2, 3}));
}

} // namespace
} // namespace alt::filter
