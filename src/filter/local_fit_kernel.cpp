#include "filter/local_fit_kernel.h"

#include "filter/quadratic_moments.h"
#include "filter/quadratic_moments_simd.h"
#include "filter/value_order.h"

#include <algorithm>
#include <vector>

namespace alt::filter {

namespace {

using Index = std::int64_t;

constexpr double kSupportWeight = 0.001; // a point counts as support above this combined weight
constexpr int kMinimumSupport = 5;
constexpr double kLeastRobustness = 0.05;

// One centre, the plain way: used where the window is cut by an end of the series and for centres that
// need the minimum-support rule.
double SmoothAt(const double* y, const double* robustness, Index count, Index reach, const double* tricube,
                Index i) {
    const Index lo = std::max<Index>(0, i - reach);
    const Index hi = std::min(count, i + reach + 1);
    int supported = 0;
    for (Index k = lo; k < hi; ++k) {
        if (tricube[std::abs(k - i)] * robustness[k] > kSupportWeight) ++supported;
    }
    QuadraticMoments moments;
    for (Index k = lo; k < hi; ++k) {
        double r = robustness[k];
        if (supported < kMinimumSupport) r = r > kLeastRobustness ? r : kLeastRobustness;
        moments.Add(static_cast<double>(k - i), y[k], tricube[std::abs(k - i)] * r);
    }
    return moments.Solve()[0];
}

// kLanes neighbouring centres from i0 whose windows lie inside the series. Each lane sums its window in
// increasing k exactly as QuadraticMoments::Add does; a zero weight adds +-0 to sums that are never -0,
// which changes nothing, and its value is masked so that a non-finite reading cannot leak in. With
// CountSupport the lanes also count their points above the support weight; returns whether any lane has
// too few, in which case the caller redoes those centres the plain way.
template <bool CountSupport>
ALT_INLINE bool SmoothLaneCentres(const double* y, const double* robustness, Index reach,
                                  const double* weightOf, const double* offsetOf, const double* squareOf,
                                  Index i0, double* out) {
    using namespace simd;
    MomentsVec m;
    VecM supported = SplatMask(0);
    const double* yw = y + i0 - reach;
    const double* rw = robustness + i0 - reach;
    for (Index j = 0; j <= 2 * reach; ++j) {
        const VecD w = Load(weightOf + simd::kLanes * j) * Load(rw + j);
        const VecD x = Load(offsetOf + simd::kLanes * j);
        const VecD xx = Load(squareOf + simd::kLanes * j);
        if constexpr (CountSupport) supported -= w > Splat(kSupportWeight);
        const VecD value = KeepOrZero(w != Splat(0.0), Load(yw + j));
        const VecD wx = w * x;
        const VecD wxx = w * xx;
        m.s0 += w;
        m.s1 += wx;
        m.s2 += wxx;
        m.s3 += wxx * x;
        m.s4 += wxx * xx;
        m.t0 += w * value;
        m.t1 += wx * value;
        m.t2 += wxx * value;
    }
    Store(out + i0, SolveLanes(m).c0);
    if constexpr (CountSupport) return AnyLane(supported < SplatMask(kMinimumSupport));
    return false;
}

} // namespace

void TricubeTable(std::int64_t halfWidth, std::int64_t reach, double* t) {
    const double bandwidth = static_cast<double>(halfWidth) + 1.0;
    for (std::int64_t d = 0; d <= reach; ++d) {
        const double u = static_cast<double>(d) / bandwidth;
        const double v = 1.0 - u * u * u;
        t[d] = v * v * v;
    }
}

ALT_HOT_KERNEL
void LocalFitSmooth(const double* y, const double* robustness, std::size_t n, std::int64_t h, double* out,
                    std::int64_t from, std::int64_t to) {
    const auto count = static_cast<Index>(n);
    from = std::max<Index>(from, 0);
    to = std::min(to, count);
    if (from >= to) return;
    const Index reach = std::min<Index>(h, count);
    std::vector<double> tricube(static_cast<std::size_t>(reach) + 1);
    TricubeTable(h, reach, tricube.data());
    // Weight, abscissa and squared abscissa of the window's j-th point, j = k - (i - reach), once per lane.
    const auto points = static_cast<std::size_t>(2 * reach + 1);
    std::vector<double> weightOf(points * simd::kLanes), offsetOf(weightOf.size()), squareOf(weightOf.size());
    for (Index j = 0; j <= 2 * reach; ++j) {
        const double x = static_cast<double>(j - reach);
        for (int lane = 0; lane < simd::kLanes; ++lane) {
            weightOf[simd::kLanes * j + lane] = tricube[std::abs(j - reach)];
            offsetOf[simd::kLanes * j + lane] = x;
            squareOf[simd::kLanes * j + lane] = x * x;
        }
    }

    // Centres reach .. count-1-reach have whole windows.
    const Index firstWhole = std::max(reach, from);
    const Index lastWhole = std::min(count - 1 - reach, to - 1);
    Index i = from;
    for (; i < std::min(firstWhole, to); ++i)
        out[i] = SmoothAt(y, robustness, count, reach, tricube.data(), i);

    // A point whose robustness times the smallest tricube weight passes the support weight passes it at
    // every distance (rounding is monotonic), so windows holding five such points cannot need the
    // minimum-support rule and skip the count. strong[k - base] counts them before k.
    const Index base = std::max<Index>(0, i - reach);
    const Index end = std::min(count, lastWhole + reach + 1);
    std::vector<std::int32_t> strong(static_cast<std::size_t>(std::max<Index>(0, end - base)) + 1, 0);
    for (Index k = base; k < end; ++k) {
        strong[k - base + 1] = strong[k - base] + (robustness[k] * tricube[reach] > kSupportWeight ? 1 : 0);
    }
    const auto surelySupported = [&](Index centre) {
        return strong[centre + reach + 1 - base] - strong[centre - reach - base] >= kMinimumSupport;
    };
    for (; i + simd::kLanes - 1 <= lastWhole; i += simd::kLanes) {
        bool needsSupportRule;
        bool allSupported = true;
        for (Index lane = i; lane < i + simd::kLanes; ++lane)
            allSupported = allSupported && surelySupported(lane);
        if (allSupported) {
            needsSupportRule = SmoothLaneCentres<false>(y, robustness, reach, weightOf.data(),
                                                        offsetOf.data(), squareOf.data(), i, out);
        } else {
            needsSupportRule = SmoothLaneCentres<true>(y, robustness, reach, weightOf.data(), offsetOf.data(),
                                                       squareOf.data(), i, out);
        }
        if (needsSupportRule) {
            for (Index lane = i; lane < i + simd::kLanes; ++lane) {
                out[lane] = SmoothAt(y, robustness, count, reach, tricube.data(), lane);
            }
        }
    }
    for (; i < to; ++i)
        out[i] = SmoothAt(y, robustness, count, reach, tricube.data(), i);
}

double WindowMedian(const double* x, std::size_t n, std::int64_t h, std::int64_t centre) {
    const auto count = static_cast<Index>(n);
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
    for (Index k = 0; k < std::min(count, reach + 1); ++k)
        insert(x[k]);
    for (Index i = 0; i < count; ++i) {
        const std::size_t m = window.size();
        out[i] = m % 2 == 1 ? window[m / 2] : (window[m / 2 - 1] + window[m / 2]) / 2.0;
        if (i - reach >= 0)
            window.erase(std::lower_bound(window.begin(), window.end(), x[i - reach], ValueLess));
        if (i + reach + 1 < count) insert(x[i + reach + 1]);
    }
}

} // namespace alt::filter
