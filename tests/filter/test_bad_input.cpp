// Hostile series must not crash, hang or reach undefined behaviour (the sanitizer build runs these): NaN,
// infinities, huge values, constant series, every short length, the whole range of sampling rates.
#include "filter/estimate_apex.h"
#include "filter/filter_flight_series.h"
#include "filter/robust_smooth.h"
#include "synthetic_flight.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace alt::filter {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Hostile {
    const char* name;
    // Called once per sample in index order, so generators that draw noise stay repeatable. Inside
    // alt::filter, testing:: means the nested namespace with the synthetic flights, not
    // GoogleTest's.
    std::function<double(std::size_t, testing::NoiseSource&)> value;
};

// The cases aim at different arithmetic failures. Infinities of both signs give NaN when added,
// and the step between the huge values, 2e308, overflows a double to infinity. The constant series
// has no spread at all, and the arc is a well-behaved peak at index 40.
const Hostile kHostile[] = {
    {"constant", [](std::size_t, testing::NoiseSource&) { return 12.5; }},
    {"all NaN", [](std::size_t, testing::NoiseSource&) { return kNaN; }},
    {"some NaN",
     [](std::size_t i, testing::NoiseSource& n) { return i % 7 == 3 ? kNaN : 100.0 * n.Uniform(); }},
    {"infinities",
     [](std::size_t i, testing::NoiseSource&) { return i % 5 == 0   ? kInf
                                                       : i % 5 == 1 ? -kInf
                                                                    : 1.0; }},
    {"huge", [](std::size_t i, testing::NoiseSource&) { return i % 2 ? 1e308 : -1e308; }},
    {"wild", [](std::size_t, testing::NoiseSource& n) { return (n.Uniform() - 0.5) * 1e6; }},
    {"arc",
     [](std::size_t i, testing::NoiseSource&) { return 100.0 - 0.01 * (double(i) - 40) * (double(i) - 40); }},
};

TEST(BadInput, EstimateApexSurvivesHostileSeriesAtEveryRateAndLength) {
    const double rates[] = {0.5, 1.0, 2.5, 5.0, 10.0, 20.0, 50.0, 1e9};
    for (const Hostile& h : kHostile) {
        for (const double rate : rates) {
            // Runs every length from 0 to 20, then 50 and 80, which covers both sides of the
            // 16-sample minimum checked below.
            for (std::size_t n = 0; n <= 80; n += n < 20 ? 1 : 30) {
                // Seeding by length gives each rate the same noisy series.
                testing::NoiseSource noise(static_cast<std::uint32_t>(n));
                std::vector<double> series(n);
                for (std::size_t i = 0; i < n; ++i)
                    series[i] = h.value(i, noise);
                std::vector<double> envelope;
                ApexResult result;
                const bool ran = EstimateApex(series, FilterParams(rate), &envelope, &result);
                // Too short a series must be refused through the return value, and hostile content
                // alone must not cause a refusal. The envelope's size is checked only after a run.
                EXPECT_EQ(ran, n >= 16) << h.name << " n=" << n << " rate=" << rate;
                if (ran) {
                    EXPECT_EQ(envelope.size(), n);
                }
                std::vector<double> smooth;
                // Smoothing has no minimum length: even an empty series must succeed and give an
                // empty result.
                EXPECT_TRUE(RobustSmooth(series, FilterParams(rate), smooth));
                EXPECT_EQ(smooth.size(), n);
            }
        }
    }
}

// Altitudes next to both ends of the 32-bit range make integer differences overflow: 2147483646
// minus INT32_MIN is 4294967294. The rates include 0, where a division would fail, and UINT_MAX.
// Each shape has at least 16 samples, enough for the apex estimate to run, and only the output
// sizes are checked because no altitude is meaningful here.
TEST(BadInput, FilterFlightSeriesSurvivesExtremeAltitudesAndRates) {
    const unsigned rates[] = {0, 1, 5, 49, 50, 100, 150, 200, 300, 500, 1000, UINT_MAX};
    const std::vector<std::int32_t> shapes[] = {
        std::vector<std::int32_t>(64, INT32_MIN),
        std::vector<std::int32_t>(64, 2147483646),
        {INT32_MIN, 2147483646, INT32_MIN, 2147483646, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5, 5, 5},
        std::vector<std::int32_t>(16, 7),
    };
    for (const auto& shape : shapes) {
        for (const unsigned rate : rates) {
            const FilteredFlight out = FilterFlightSeries(shape, rate);
            EXPECT_EQ(out.filtered.size(), shape.size()) << rate;
            EXPECT_EQ(out.labels.size(), shape.size()) << rate;
        }
    }
}

TEST(BadInput, LongestNoisyFlightAtFiftySamplesPerSecond) {
    testing::FlightShape shape;
    shape.samples = kMaxFilteredSamples;
    shape.noise = 2.0;
    const FilteredFlight out =
        FilterFlightSeries(testing::ToCentimetres(testing::SynthesizeFlight(shape)), 500);
    // The rate of 500 per ten seconds must match the shape's default 50 per second, or the time
    // scale would be wrong. With noise of 2 m instead of 0.15, the apex may miss the noiseless
    // 213.5 m by up to 5 m.
    EXPECT_EQ(out.filtered.size(), kMaxFilteredSamples);
    EXPECT_NEAR(out.value, testing::ApexHeight(shape), 5.0);
}

} // namespace
} // namespace alt::filter
