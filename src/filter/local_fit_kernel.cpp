#include "filter/local_fit_kernel.h"

#include "filter/kernel_variants.h"
#include "filter/quadratic_moments.h"
#include "filter/quadratic_moments_simd.h"

#include <algorithm>
#include <vector>

ALT_KERNEL_ISA_BEGIN
namespace alt::filter::ALT_KERNEL_NS {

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

} // namespace alt::filter::ALT_KERNEL_NS
ALT_KERNEL_ISA_END
