// The parts of local_fit_kernel.h that are built once, outside the ISA copies of the kernel (kernel_isa.h).
#include "filter/local_fit_kernel.h"

#include "filter/value_order.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace alt::filter {

namespace {

using Index = std::int64_t;

} // namespace

void TricubeTable(std::int64_t halfWidth, std::int64_t reach, double* t) {
    // The extra 1 keeps the farthest point of the window above zero weight: for halfWidth 1 and d
    // 1, u is 0.5, v is 0.875 and t[1] is about 0.67.
    const double bandwidth = static_cast<double>(halfWidth) + 1.0;
    for (std::int64_t d = 0; d <= reach; ++d) {
        const double u = static_cast<double>(d) / bandwidth;
        const double v = 1.0 - u * u * u;
        t[d] = v * v * v;
    }
}

double WindowMedian(const double* x, std::size_t n, std::int64_t h, std::int64_t centre) {
    const auto count = static_cast<Index>(n);
    // A reach of count already covers the whole series from any centre inside it, so the cap
    // leaves the window unchanged and bounds the index sums below.
    const Index reach = std::min<Index>(h, count);
    std::vector<double> window(x + std::max<Index>(0, centre - reach),
                               x + std::min(count, centre + reach + 1));
    std::sort(window.begin(), window.end(), ValueLess);
    const std::size_t m = window.size();
    return m % 2 == 1 ? window[m / 2] : (window[m / 2 - 1] + window[m / 2]) / 2.0;
}

void SortedWindowMedian(const double* x, std::size_t n, std::int64_t h, double* out) {
    const auto count = static_cast<Index>(n);
    const Index reach = std::min<Index>(h, count);
    // The window of centre i is lo .. hi-1; moving to i+1 drops x[i-reach] and takes in x[i+reach+1].
    std::vector<double> window;
    window.reserve(static_cast<std::size_t>(2 * reach + 2));
    const auto insert = [&](double v) {
        window.insert(std::upper_bound(window.begin(), window.end(), v, ValueLess), v);
    };
    // Centre 0 has nothing on its left, so its window starts as x[0 .. reach].
    for (Index k = 0; k < std::min(count, reach + 1); ++k)
        insert(x[k]);
    for (Index i = 0; i < count; ++i) {
        const std::size_t m = window.size();
        out[i] = m % 2 == 1 ? window[m / 2] : (window[m / 2 - 1] + window[m / 2]) / 2.0;
        // The leaving value went in earlier, so lower_bound finds it or an equal one; a single
        // copy goes and other duplicates stay. Nothing leaves near the start and nothing enters
        // near the end: n 4 with reach 1 gives window sizes 2, 3, 3, 2.
        if (i - reach >= 0)
            window.erase(std::lower_bound(window.begin(), window.end(), x[i - reach], ValueLess));
        if (i + reach + 1 < count) insert(x[i + reach + 1]);
    }
}

} // namespace alt::filter
