/*
 * Slides a window over a series and works out each centre from scratch: a median, a weighted
 * quadratic fit, a dip test and a parabola-shaped lower envelope. The four functions share no
 * state and can be called in any order. Three return a new vector as long as the series, while the
 * dip test sets flags in the caller's mask. Because results are compared bit for bit, the order of
 * additions and comparisons is part of the contract: regrouping a sum can change its last bit.
 */
#include "straightforward_kernels.h"

#include "filter/local_fit_kernel.h"
#include "filter/quadratic_moments.h"
#include "filter/regression_kernel.h"
#include "filter/value_order.h"

#include <algorithm>
#include <cmath>

namespace alt::filter::straightforward {

std::vector<double> RunningMedian(const std::vector<double>& series, std::int64_t h) {
    const auto count = static_cast<std::int64_t>(series.size());
    const double* x = series.data();
    std::vector<double> out(series.size());
    std::vector<double> window;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t lo = std::max<std::int64_t>(0, i - h);
        // Clipping h to count keeps i + h + 1 from overflowing for a huge half width. Windows
        // shrink at the ends: with 5 samples and h = 2, centre 0 sees 3 values and centre 1 sees
        // 4.
        const std::int64_t hi = std::min(count, i + std::min(h, count) + 1);
        window.assign(x + lo, x + hi);
        // std::sort needs a strict weak ordering, and plain < on doubles stops being one once a
        // NaN is in the window.
        std::sort(window.begin(), window.end(), ValueLess);
        const std::size_t m = window.size();
        out[i] = m % 2 == 1 ? window[m / 2] : (window[m / 2 - 1] + window[m / 2]) / 2.0;
    }
    return out;
}

// The robustness vector must be at least as long as the series, since it is read at the same
// indices.
std::vector<double> LocalQuadraticSmooth(const std::vector<double>& series,
                                         const std::vector<double>& robustness, std::int64_t h) {
    const auto count = static_cast<std::int64_t>(series.size());
    const double* y = series.data();
    std::vector<double> out(series.size());
    const std::int64_t reach = std::min(h, count);
    std::vector<double> tricube(static_cast<std::size_t>(reach) + 1);
    // The table is cut at reach, but h is still passed as the width, so clipping does not narrow
    // the weighting.
    TricubeTable(h, reach, tricube.data());
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t lo = std::max<std::int64_t>(0, i - reach);
        const std::int64_t hi = std::min(count, i + reach + 1);
        int supported = 0;
        for (std::int64_t k = lo; k < hi; ++k) {
            // Counts the samples that carry real weight, because a quadratic has three unknowns
            // and a nearly unweighted window would barely determine it.
            if (tricube[std::abs(k - i)] * robustness[k] > 0.001) ++supported;
        }
        QuadraticMoments moments;
        for (std::int64_t k = lo; k < hi; ++k) {
            const double t = tricube[std::abs(k - i)];
            double r = robustness[k];
            // With fewer than 5 such samples, robustness is raised to at least 0.05 so that
            // rejected samples still steady the fit. Written this way round, the test also turns a
            // NaN into 0.05.
            if (supported < 5) r = r > 0.05 ? r : 0.05;
            moments.Add(static_cast<double>(k - i), y[k], t * r);
        }
        // Abscissas are measured from the centre, so the constant coefficient is the fitted value
        // at sample i.
        out[i] = moments.Solve()[0];
    }
    return out;
}

// Fits a quadratic to support samples on each side of i, leaving out i and gap samples either way
// so that a dip cannot pull the fit down. With gap 1, support 3 and 9 samples, only i = 4 is
// tested, from samples 0..2 and 6..8. Flagged neighbours still enter the fit, so flags set earlier
// in the pass do not affect later ones.
void FlagDips(const std::vector<double>& series, std::vector<std::uint8_t>& outlier,
              const FilterParams& params) {
    const auto n = static_cast<std::int64_t>(std::min(series.size(), outlier.size()));
    const double r = params.sampleRate;
    const std::int64_t gap = std::max(1, RoundHalfUp(params.dipGapSec * r));
    const std::int64_t support = std::max(3, RoundHalfUp(params.dipSupportSec * r));
    // A full span on both sides needs i - gap - support >= 0 and i + gap + support < n.
    const std::int64_t first = gap + support;
    const std::int64_t last = n - 1 - gap - support;
    for (std::int64_t i = first; i <= last; ++i) {
        if (outlier[i]) continue;
        QuadraticMoments moments;
        for (std::int64_t j = i - gap - support; j <= i - gap - 1; ++j) {
            moments.Add(static_cast<double>(j - i), series[j], 1.0);
        }
        for (std::int64_t k = i + gap + 1; k <= i + gap + support; ++k) {
            moments.Add(static_cast<double>(k - i), series[k], 1.0);
        }
        const QuadraticCoefficients c = moments.Solve();
        double squares = 0.0;
        for (std::int64_t j = i - gap - support; j <= i + gap + support; ++j) {
            if (j >= i - gap && j <= i + gap) continue;
            const double residual = series[j] - EvaluateQuadratic(c, static_cast<double>(j - i));
            squares += residual * residual;
        }
        const double rms = std::sqrt(squares / static_cast<double>(2 * support));
        // The surroundings must fit well before a low reading counts as a dip. A NaN fails either
        // comparison and leaves the sample unflagged.
        if (rms <= params.dipRmsLimit && series[i] - c[0] < -params.dipDepth) outlier[i] = 1;
    }
}

namespace {

// Marks a position with no valid sample in reach. Dilation skips anything from half this value up,
// and NaN as well.
constexpr double kNoErosion = 1e18;

// k(d) * d^2 for d = -back .. ahead, stored at index d + back.
std::vector<double> ParabolaTable(std::int64_t back, std::int64_t ahead, double kBefore, double kAfter) {
    std::vector<double> table(static_cast<std::size_t>(back + ahead + 1));
    for (std::int64_t d = -back; d <= ahead; ++d) {
        table[d + back] = (d < 0 ? kBefore : kAfter) * static_cast<double>(d * d);
    }
    return table;
}

} // namespace

std::vector<double> ParabolicOpening(const std::vector<double>& series,
                                     const std::vector<std::uint8_t>& valid, const FilterParams& params) {
    std::vector<double> out;
    const auto n = static_cast<std::int64_t>(std::min(series.size(), valid.size()));
    out.assign(series.size(), 0.0);
    const double r = params.sampleRate;
    // Half the acceleration over the rate squared gives the drop per squared sample: 20 at 10
    // samples per second gives 0.1, so 0.9 three samples away.
    const double kBefore = 0.5 * params.riseAcceleration / (r * r);
    const double kAfter = 0.5 * params.fallAcceleration / (r * r);
    // Reaches beyond the series change nothing, so they are clipped to keep the tables small.
    const std::int64_t back = std::clamp<std::int64_t>(RoundHalfUp(params.envelopeBackSec * r), 0, n);
    const std::int64_t ahead = std::clamp<std::int64_t>(RoundHalfUp(params.envelopeAheadSec * r), 0, n);
    const std::vector<double> parabola = ParabolaTable(back, ahead, kBefore, kAfter);

    // Erosion: the lowest parabola vertex that stays under the valid samples.
    std::vector<double> eroded(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        bool found = false;
        double lowest = kNoErosion;
        const std::int64_t hi = std::min(n - 1, i + ahead);
        for (std::int64_t j = std::max<std::int64_t>(0, i - back); j <= hi; ++j) {
            if (!valid[j]) continue;
            const double v = series[j] + parabola[j - i + back];
            // The found flag lets the first valid value count whatever its size. On a flat 0
            // series with a one-sample spike of 10 and a curvature of 0.1, the spike erodes to
            // 0.1, its neighbour's 0 plus 0.1.
            if (!found || v < lowest) {
                lowest = v;
                found = true;
            }
        }
        eroded[i] = lowest;
    }

    // Dilation: the highest of those parabolas at each sample.
    bool anyValid = false;
    for (std::int64_t i = 0; i < n; ++i) {
        bool found = false;
        double highest = -kNoErosion;
        const std::int64_t hi = std::min(n - 1, i + back);
        // The reaches swap sides here because the table is now indexed by i - l, the sample seen
        // from the vertex.
        for (std::int64_t l = std::max<std::int64_t>(0, i - ahead); l <= hi; ++l) {
            if (!(eroded[l] < kNoErosion / 2)) continue;
            const double v = eroded[l] - parabola[i - l + back];
            if (!found || v > highest) {
                highest = v;
                found = true;
            }
        }
        out[i] = highest;
        if (valid[i]) anyValid = true;
    }
    // Without a valid sample the bridging below would have no end to copy from and would read
    // out[n].
    if (!anyValid) return out;

    // Invalid positions are bridged from their nearest valid neighbours.
    std::int64_t previous = -1;
    for (std::int64_t i = 0; i < n; ++i) {
        if (valid[i]) {
            previous = i;
            continue;
        }
        std::int64_t next = i + 1;
        while (next < n && !valid[next])
            ++next;
        for (std::int64_t k = i; k < next; ++k) {
            if (previous < 0) {
                out[k] = out[next];
            } else if (next >= n) {
                out[k] = out[previous];
            } else {
                // Linear between the two ends: 10 at index 3 and 16 at index 6 give 12 and 14.
                // Only invalid positions are written, so the ends stay as dilation left them.
                out[k] = out[previous] + (out[next] - out[previous]) * static_cast<double>(k - previous) /
                                             static_cast<double>(next - previous);
            }
        }
        i = next - 1;
    }
    return out;
}

} // namespace alt::filter::straightforward
