// Pins the exact output of whole filter runs, bit for bit, so that any change of arithmetic (a faster kernel,
// another summation order, a contracted multiply-add) that moves one bit fails here.
//
// To regenerate after an intended change of results: run
//     ALTIMETR_PRINT_GOLDEN=1 ./test_filter --gtest_filter='GoldenFlights*'
// and paste the printed table over kGolden below.
#include "filter/filter_flight_series.h"
#include "synthetic_flight.h"

#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace alt::filter {
namespace {

using testing::MakeScenario;
using testing::Scenario;

// FNV-1a over the bit patterns of the curve.
std::uint64_t CurveHash(const std::vector<double>& curve) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const double v : curve) {
        std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
        for (int byte = 0; byte < 8; ++byte) {
            hash ^= bits & 0xFF;
            hash *= 1099511628211ull;
            bits >>= 8;
        }
    }
    return hash;
}

struct Golden {
    Scenario scenario;
    const char* name;
    std::uint64_t curveHash;
    std::uint64_t valueBits;
    int confidence;
    int spikesReplaced;
};

// clang-format off
const Golden kGolden[] = {
    {Scenario::Clean, "Clean", 0x62c1564f1bc012bcull, 0x406aaf4dc4daa4f8ull, 2, 0}, // 213.47824328140246
    {Scenario::SpikesNearApex, "SpikesNearApex", 0xf232e39fd57b1a8aull, 0x406aaf72f2f4b0edull, 1, 0}, // 213.48278186599001
    {Scenario::RampedSpike, "RampedSpike", 0x49b05bd9f196c81dull, 0x406c02ac6b15a4c2ull, 0, 69}, // 224.08354715564025
    {Scenario::Dip, "Dip", 0x46b1e51d6f6991b8ull, 0x406aaf4dc4daa4f6ull, 2, 0}, // 213.4782432814024
    {Scenario::HiddenApex, "HiddenApex", 0x3f831bcee8056f3cull, 0x406ab65c503cdd9cull, 0, 0}, // 213.69876872909379
    {Scenario::SlowClimbIntoGap, "SlowClimbIntoGap", 0xea7cd273c7fe2230ull, 0x4059a32094c4dea6ull, 0, 0}, // 102.54886359429892
    {Scenario::CleanTenPerSecond, "CleanTenPerSecond", 0x585a6ae82ff1bc18ull, 0x406aab469a8c78d2ull, 2, 0}, // 213.35236861644677
};
// clang-format on

TEST(GoldenFlights, OutputIsBitForBitUnchanged) {
    const bool print = std::getenv("ALTIMETR_PRINT_GOLDEN") != nullptr;
    for (const Golden& g : kGolden) {
        const auto flight = MakeScenario(g.scenario);
        const FilteredFlight out = FilterFlightSeries(flight.centimetres, flight.samplingRate);
        const std::uint64_t hash = CurveHash(out.filtered);
        const auto valueBits = std::bit_cast<std::uint64_t>(out.value);
        if (print) {
            std::printf("    {Scenario::%s, \"%s\", 0x%016" PRIx64 "ull, 0x%016" PRIx64
                        "ull, %d, %d}, // %.17g\n",
                        g.name, g.name, hash, valueBits, out.confidence, out.spikesReplaced, out.value);
            continue;
        }
        EXPECT_EQ(hash, g.curveHash) << g.name;
        EXPECT_EQ(valueBits, g.valueBits) << g.name << ": value " << out.value;
        EXPECT_EQ(out.confidence, g.confidence) << g.name;
        EXPECT_EQ(out.spikesReplaced, g.spikesReplaced) << g.name;
    }
}

} // namespace
} // namespace alt::filter
