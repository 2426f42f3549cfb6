// The judge's figures on synthetic flights at 20 samples per second.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "analysis/flight_statistics.h"

namespace alt::analysis {
namespace {

constexpr uint32_t kRate = 200; // samples per 10 s: 0.05 s apart

// Altitudes of `seconds` of flight; `altitude` gets the sample index (20 per second).
std::vector<double> Sampled(double seconds, const std::function<double(int)>& altitude) {
    std::vector<double> m;
    for (int i = 0; i < seconds * 20; ++i)
        m.push_back(altitude(i));
    return m;
}

// Ground for 2 s, 10 m/s up to 100 m, 5 m/s down, then ground (in whole quarter metres per sample).
double Climb(int i) {
    if (i < 40) return 0;
    if (i < 240) return 0.5 * (i - 40);
    return std::max(0.0, 100 - 0.25 * (i - 240));
}

void ExpectNear(const std::optional<double>& actual, std::optional<double> expected, const char* what) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    if (expected) {
        EXPECT_NEAR(*actual, *expected, 1e-9) << what;
    }
}

TEST(FlightStatistics, WholeFlight) {
    const FlightStatistics s = ComputeStatistics(Sampled(40, Climb), kRate);
    ExpectNear(s.launchSeconds, 2.25, "launch"); // 2.0 m at 2.2 s is not above 2 m
    ExpectNear(s.apexTimeSeconds, 12 - 2.25, "apex time");
    ExpectNear(s.apexMetres, 100, "apex");
    ExpectNear(s.landingSeconds, 31.65, "landing"); // 1.75 m, the first point below 2 m
    ExpectNear(s.durationSeconds, 31.65 - 2.25, "duration");
    ExpectNear(s.maxClimbMetresPerSecond, 10, "climb");
    ExpectNear(s.meanDescentMetresPerSecond, (100 - 1.75) / 19.65, "descent");
}

TEST(FlightStatistics, FlightsThatLeaveFiguresUndefined) {
    struct Case {
        const char* name;
        std::vector<double> metres;
        uint32_t rate;
        std::optional<double> launch, apex, landing;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A spike of 0.2 s is no launch; the real one follows at 5 s.
    const auto spikeThenLaunch = Sampled(20, [](int i) {
        if (i >= 20 && i < 24) return 30.0;
        return i < 100 ? 0.0 : 50.0;
    });
    const Case cases[] = {
        {"no launch", Sampled(10, [](int i) { return i >= 60 && i < 64 ? 5.0 : 0.0; }), kRate, {}, 5, {}},
        {"launch with no landing", Sampled(10, [](int i) { return 0.5 * i; }), kRate, 0.25, 99.5, {}},
        {"spikes before launch", spikeThenLaunch, kRate, 5.0, 50, {}},
        {"nothing to chart", {}, kRate, {}, {}, {}},
        {"one point", {7}, kRate, {}, 7, {}},
        {"no rate", {0, 50, 0}, 0, {}, 50, {}},
        {"not a number among the points", {0, nan, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1}, kRate, 0.1, 3, 0.65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FlightStatistics s = ComputeStatistics(c.metres, c.rate);
        ExpectNear(s.launchSeconds, c.launch, "launch");
        ExpectNear(s.apexMetres, c.apex, "apex");
        ExpectNear(s.landingSeconds, c.landing, "landing");
        for (const auto& v : {s.launchSeconds, s.apexTimeSeconds, s.apexMetres, s.landingSeconds,
                              s.durationSeconds, s.maxClimbMetresPerSecond, s.meanDescentMetresPerSecond})
            if (v) {
                EXPECT_TRUE(std::isfinite(*v));
            }
    }
}

// A reading glitch on the ground, higher and steeper than the flight, is neither its apex nor its climb.
TEST(FlightStatistics, SpikeOnTheGroundAboveTheFlightIsIgnored) {
    const auto metres = Sampled(40, [](int i) { return i >= 10 && i < 12 ? 400.0 : Climb(i); });
    const FlightStatistics s = ComputeStatistics(metres, kRate);
    ExpectNear(s.launchSeconds, 2.25, "launch");
    ExpectNear(s.apexMetres, 100, "apex");
    ExpectNear(s.rawApexMetres, 100, "raw apex");
    ExpectNear(s.apexTimeSeconds, 12 - 2.25, "apex time");
    ExpectNear(s.maxClimbMetresPerSecond, 10, "climb");
}

TEST(FlightStatistics, FilteredFlightShowsTheEstimateBesideTheRawApex) {
    const FlightStatistics s = ComputeStatistics(Sampled(40, Climb), kRate, 101.5);
    ExpectNear(s.apexMetres, 101.5, "estimate");
    ExpectNear(s.rawApexMetres, 100, "raw");
}

} // namespace
} // namespace alt::analysis
