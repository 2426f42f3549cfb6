#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "core/compensation.h"

namespace alt {
namespace {

bool SameFloat(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b) || (std::isnan(a) && std::isnan(b));
}

struct Case {
    const char* name;
    int32_t formula;
    float t;
    float p0;
    float from, to; // pressures from `from` up to and including `to`
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << "formula " << c.formula << ", t " << c.t << ", p0 " << c.p0 << ", p " << c.from << " to " << c.to;
}

class EveryPressure : public ::testing::TestWithParam<Case> {};

// The sanitizer build runs unoptimised: there the walk takes every 61st float (the normal build walks
// them all), so the suite stays within its time-out.
#ifdef ALTIMETR_SANITIZED_BUILD
constexpr uint32_t kStep = 61;
#else
constexpr uint32_t kStep = 1;
#endif

// Every float from 300 to 1100 hPa (15958017 values, in two halves that can run side by side) against
// the extended-precision path. The full matrix of temperatures and reference pressures is checked by
// bench/altitude_exhaustive.
TEST_P(EveryPressure, EqualsTheExtendedPrecisionPath) {
    const Case c = GetParam();
    const AltitudeConverter altitude(c.p0, c.t, c.formula);
    uint32_t differing = 0;
    for (uint32_t bits = std::bit_cast<uint32_t>(c.from); bits <= std::bit_cast<uint32_t>(c.to);
         bits += kStep) {
        const float p = std::bit_cast<float>(bits);
        const float fast = altitude.Metres(p);
        const float reference = AltitudeFromPressureReference(p, c.p0, c.t, c.formula);
        if (std::bit_cast<uint32_t>(fast) != std::bit_cast<uint32_t>(reference) && differing++ < 5)
            ADD_FAILURE() << "p " << p << ": " << fast << " instead of " << reference;
    }
    EXPECT_EQ(differing, 0u);
}

// The float just below 600 hPa ends the lower half.
constexpr float kBelow600 = 599.99994f;

INSTANTIATE_TEST_SUITE_P(Altitude, EveryPressure,
                         ::testing::Values(Case{"DifferenceBelow600", 1, 20.5f, 1040.0f, 300.0f, kBelow600},
                                           Case{"DifferenceFrom600", 1, 20.5f, 1040.0f, 600.0f, 1100.0f},
                                           Case{"RatioBelow600", 0, -20.0f, 1013.25f, 300.0f, kBelow600},
                                           Case{"RatioFrom600", 0, -20.0f, 1013.25f, 600.0f, 1100.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Altitude, UnusualInputsFollowTheExtendedPrecisionPath) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float huge = std::numeric_limits<float>::max();
    // Outside the double-precision range of the power (p / p0 or p / 1013.25 beyond 1/16 ... 16),
    // on its edges, at p = p0 and at the exact standard pressure.
    const float pressures[] = {0.0f,     -0.0f, -5.0f, tiny, 1e-3f, 10.0f, 63.328125f, 63.33f,  16211.0f,
                               16212.0f, 3e38f, huge,  inf,  -inf,  nan,   1013.25f,   1000.0f, 999.99994f};
    const float references[] = {1000.0f, 1013.25f, 0.0f, -1000.0f, 1e-30f, 1e30f, inf, nan};
    const float temperatures[] = {15.0f, -273.15f, 1e30f, nan};
    for (int32_t formula : {0, 1, 2, -1})
        for (float p0 : references)
            for (float t : temperatures) {
                const AltitudeConverter altitude(p0, t, formula);
                for (float p : pressures) {
                    const float reference = AltitudeFromPressureReference(p, p0, t, formula);
                    EXPECT_PRED2(SameFloat, altitude.Metres(p), reference)
                        << "formula " << formula << ", p0 " << p0 << ", t " << t << ", p " << p;
                    EXPECT_PRED2(SameFloat, AltitudeFromPressure(p, p0, t, formula), reference);
                }
            }
}

} // namespace
} // namespace alt
