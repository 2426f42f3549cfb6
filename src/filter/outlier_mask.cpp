/*
 * Compares each reading with its smoothed value, optionally lets FlagDips work on the resulting
 * outlier flags, then clears the valid flag around each flagged sample.
 */
#include "filter/outlier_mask.h"

#include "filter/dip_test.h"

#include <algorithm>

namespace alt::filter {

std::vector<std::uint8_t> MarkValidSamples(const std::vector<double>& series,
                                           const std::vector<double>& smooth, const FilterParams& p) {
    using Index = std::int64_t;
    const auto n = static_cast<Index>(std::min(series.size(), smooth.size()));
    std::vector<std::uint8_t> outlier(series.size(), 0);
    for (Index i = 0; i < n; ++i) {
        const double residual = series[i] - smooth[i];
        if (residual < -p.outlierBelow || residual > p.outlierAbove) outlier[i] = 1;
    }
    if (p.dipTestEnabled) FlagDips(series, outlier, p);
    std::vector<std::uint8_t> valid(series.size(), 1);
    const Index radius = p.maskRadius;
    // The widening reads outlier and writes valid, so cleared neighbours do not spread further:
    // with radius 1, a lone outlier at 5 clears 4 to 6.
    for (Index i = 0; i < n; ++i) {
        if (!outlier[i]) continue;
        const Index hi = std::min(n - 1, i + radius);
        for (Index j = std::max<Index>(0, i - radius); j <= hi; ++j)
            valid[j] = 0;
    }
    return valid;
}

} // namespace alt::filter
