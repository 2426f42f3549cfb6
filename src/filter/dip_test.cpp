/*
 * Marks sudden drops in a series by fitting a quadratic to the samples around each candidate and
 * comparing the candidate with the fit. FlagDips builds one list of neighbour offsets, tests
 * blocks of kLanes samples in TestLaneSamples and leaves the remainder to IsDip. The two paths
 * must keep the same limits and order of sums, or a verdict could depend on where the blocks end.
 * The fits ignore existing flags and the series is not written, so a flag set here does not affect
 * later tests.
 */
#include "filter/dip_test.h"

#include "filter/kernel_variants.h"
#include "filter/quadratic_moments.h"
#include "filter/quadratic_moments_simd.h"

#include <algorithm>
#include <cmath>

ALT_KERNEL_ISA_BEGIN
namespace alt::filter::ALT_KERNEL_NS {

namespace {

using Index = std::int64_t;

struct DipWindow {
    Index gap;
    Index support;
    std::vector<double> offsets; // the neighbours' offsets from the tested sample, in summation order
};

// The offsets are listed only when some sample of a series of n has a whole window.
DipWindow MakeDipWindow(const FilterParams& params, Index n) {
    const double r = params.sampleRate;
    // At 20 samples per second the defaults give gap 4 and support 10, so the offsets run from -14
    // to -5 and from 5 to 14.
    DipWindow w{std::max(1, RoundHalfUp(params.dipGapSec * r)),
                std::max(3, RoundHalfUp(params.dipSupportSec * r)),
                {}};
    // This is exactly the case in which FlagDips finds first > last, so the empty list is never
    // used for a fit.
    if (2 * (w.gap + w.support) >= n) return w;
    for (Index j = -w.gap - w.support; j <= -w.gap - 1; ++j)
        w.offsets.push_back(static_cast<double>(j));
    for (Index k = w.gap + 1; k <= w.gap + w.support; ++k)
        w.offsets.push_back(static_cast<double>(k));
    return w;
}

bool IsDip(const double* series, Index i, const DipWindow& w, const FilterParams& params) {
    QuadraticMoments moments;
    for (const double x : w.offsets)
        moments.Add(x, series[i + static_cast<Index>(x)], 1.0);
    const QuadraticCoefficients c = moments.Solve();
    double squares = 0.0;
    for (const double x : w.offsets) {
        const double residual = series[i + static_cast<Index>(x)] - EvaluateQuadratic(c, x);
        squares += residual * residual;
    }
    const double rms = std::sqrt(squares / static_cast<double>(2 * w.support));
    // c[0] is the fit at offset 0, the tested sample itself, which took no part in the fit. A NaN
    // on either side fails its comparison and leaves the sample unflagged.
    return rms <= params.dipRmsLimit && series[i] - c[0] < -params.dipDepth;
}

// kLanes neighbouring samples at once. With unit weights the x-moments are the same for every sample, and
// each lane adds its readings in the same order as QuadraticMoments::Add.
ALT_INLINE void TestLaneSamples(const double* series, Index i0, const DipWindow& w,
                                const QuadraticMoments& xOnly, const FilterParams& params,
                                std::vector<std::uint8_t>& outlier) {
    using namespace simd;
    MomentsVec m;
    m.s0 = Splat(xOnly.s0);
    m.s1 = Splat(xOnly.s1);
    m.s2 = Splat(xOnly.s2);
    m.s3 = Splat(xOnly.s3);
    m.s4 = Splat(xOnly.s4);
    const double* base = series + i0;
    for (const double x : w.offsets) {
        // Lane k receives the neighbour of sample i0 + k at this offset, so one unaligned stretch
        // of readings serves all lanes.
        const VecD y = Load(base + static_cast<Index>(x));
        const double wx = 1.0 * x;
        const double wxx = 1.0 * (x * x);
        m.t0 += Splat(1.0) * y;
        m.t1 += Splat(wx) * y;
        m.t2 += Splat(wxx) * y;
    }
    const QuadraticVec c = SolveLanes(m);
    VecD squares = Splat(0.0);
    for (const double x : w.offsets) {
        const VecD residual =
            Load(base + static_cast<Index>(x)) - (c.c0 + c.c1 * Splat(x) + c.c2 * Splat(x * x));
        squares += residual * residual;
    }
    const VecD meanSquare = squares / Splat(static_cast<double>(2 * w.support));
    const VecD centre = Load(base);
    for (int lane = 0; lane < kLanes; ++lane) {
        if (outlier[i0 + lane]) continue;
        const double rms = std::sqrt(meanSquare[lane]);
        if (rms <= params.dipRmsLimit && centre[lane] - c.c0[lane] < -params.dipDepth) outlier[i0 + lane] = 1;
    }
}

} // namespace

void FlagDips(const std::vector<double>& series, std::vector<std::uint8_t>& outlier,
              const FilterParams& params) {
    const auto n = static_cast<Index>(std::min(series.size(), outlier.size()));
    const DipWindow w = MakeDipWindow(params, n);
    // A full span on both sides needs i - gap - support >= 0 and i + gap + support < n.
    const Index first = w.gap + w.support;
    const Index last = n - 1 - w.gap - w.support;
    // The readings are passed as zero because TestLaneSamples takes just s0 to s4 from here and
    // sums the real readings per lane.
    QuadraticMoments xOnly;
    for (const double x : w.offsets)
        xOnly.Add(x, 0.0, 1.0);
    Index i = first;
    // The whole block must end by last, which also keeps the furthest load, at offset gap +
    // support, inside the series.
    for (; i + simd::kLanes - 1 <= last; i += simd::kLanes)
        TestLaneSamples(series.data(), i, w, xOnly, params, outlier);
    for (; i <= last; ++i) {
        if (!outlier[i] && IsDip(series.data(), i, w, params)) outlier[i] = 1;
    }
}

} // namespace alt::filter::ALT_KERNEL_NS
ALT_KERNEL_ISA_END
