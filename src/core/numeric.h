#pragma once
// Conversions from floating point to integer that stay defined on any input.
#include <cmath>
#include <cstdint>

namespace alt {

// Truncates toward zero; NaN gives 0 and values beyond the range stop at its ends, which keep one
// step away from the series end marker 2147483647.
inline int32_t TruncToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483646.0) return 2147483646;
    if (value <= -2147483647.0) return -2147483647;
    return static_cast<int32_t>(value);
}

// Narrows to float; values beyond float's range become infinities instead of undefined behaviour.
inline float ToFloat(long double value) {
    constexpr long double kMax = 3.40282346638528859812e+38L;
    if (value > kMax) return INFINITY;
    if (value < -kMax) return -INFINITY;
    return static_cast<float>(value);
}

inline int32_t ClampToInt32(int64_t value) {
    if (value > 2147483646) return 2147483646;
    if (value < -2147483647) return -2147483647;
    return static_cast<int32_t>(value);
}

} // namespace alt
