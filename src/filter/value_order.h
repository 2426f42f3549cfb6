#pragma once
// A total order on doubles for sorting: -0 before +0 and NaN after everything. It agrees with < on ordinary
// values and keeps std::sort well defined when a series carries NaN, and it makes the sorted order depend
// only on the values, so any median algorithm picks the same bits.
#include <cmath>

namespace alt::filter {

inline bool ValueLess(double a, double b) {
    if (a < b) return true;
    if (b < a) return false;
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return std::signbit(a) && !std::signbit(b);
}

} // namespace alt::filter
