/*
 * Visits each run of invalid samples once, from left to right, and tries to bridge it with a
 * quadratic. FitNeighbours fits the samples around the run; RepairDips then tests the sample next
 * to each end against that fit, takes it into the run if it lies too low, and fits again. The
 * valid flags carry this state between attempts, so an abandoned run must have its borrowed flags
 * restored. Accepted values go into series straight away, but the repaired flags keep them out of
 * later fits.
 */
#include "filter/repair_dips.h"

#include "filter/quadratic_moments.h"

#include <algorithm>
#include <cmath>

namespace alt::filter {

namespace {

// While enough is false, c and rms hold only their defaults and must not be used.
struct NeighbourFit {
    bool enough = false;
    QuadraticCoefficients c{};
    double rms = 0.0;
};

// Fits up to `support` usable neighbours on each side of first .. last, abscissas taken from the centre.
NeighbourFit FitNeighbours(const std::vector<double>& series, const std::vector<std::uint8_t>& valid,
                           const std::vector<std::uint8_t>& repaired, std::int64_t n, std::int64_t first,
                           std::int64_t last, double centre, std::int64_t support) {
    std::vector<std::int64_t> points;
    std::int64_t left = 0;
    for (std::int64_t k = first - 1; k >= 0 && left < support; --k) {
        // Unusable samples are stepped over, not counted, so the support can reach further out
        // than `support` positions. Skipping repaired ones keeps fitted values from feeding
        // another fit.
        if (valid[k] && !repaired[k]) {
            points.push_back(k);
            ++left;
        }
    }
    std::int64_t right = 0;
    for (std::int64_t k = last + 1; k < n && right < support; ++k) {
        if (valid[k] && !repaired[k]) {
            points.push_back(k);
            ++right;
        }
    }
    NeighbourFit fit;
    // Two points on each side make the curve bridge the run instead of extrapolating from one
    // side.
    if (left < 2 || right < 2) return fit;
    QuadraticMoments moments;
    for (const std::int64_t k : points)
        moments.Add(static_cast<double>(k) - centre, series[k], 1.0);
    fit.c = moments.Solve();
    double squares = 0.0;
    for (const std::int64_t k : points) {
        const double residual = series[k] - EvaluateQuadratic(fit.c, static_cast<double>(k) - centre);
        squares += residual * residual;
    }
    fit.rms = std::sqrt(squares / static_cast<double>(points.size()));
    fit.enough = true;
    return fit;
}

} // namespace

void RepairDips(std::vector<double>& series, std::vector<std::uint8_t>& valid,
                std::vector<std::uint8_t>& repaired, const std::vector<double>& smooth,
                const FilterParams& params) {
    const auto n =
        static_cast<std::int64_t>(std::min({series.size(), valid.size(), repaired.size(), smooth.size()}));
    const double r = params.sampleRate;
    const std::int64_t support = std::max(3, RoundHalfUp(params.repairSupportSec * r));
    const std::int64_t maxGap = std::max(1, RoundHalfUp(params.repairMaxGapSec * r));
    const std::int64_t grow = RoundHalfUp(params.repairExtendSec * r);
    // Every attempt that does not end the loop adds at least one sample, and each side may add
    // `grow`. With grow = 3, six attempts can grow and the seventh must stop, within the limit of
    // eight.
    const std::int64_t maxAttempts = 2 * grow + 2;

    std::int64_t i = 0;
    while (i < n) {
        if (valid[i]) {
            ++i;
            continue;
        }
        const std::int64_t first0 = i;
        std::int64_t last0 = i;
        while (last0 + 1 < n && !valid[last0 + 1])
            ++last0;
        double lo = 0.0;
        double hi = 0.0;
        // Both extremes start at zero, so lo is never positive and hi never negative. Deviations
        // of -4 and +1 make a dip; -1 and +3 do not.
        for (std::int64_t k = first0; k <= last0; ++k) {
            const double d = series[k] - smooth[k];
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        if (-lo < hi) { // an upward excursion is not a dip
            i = last0 + 1;
            continue;
        }

        std::int64_t first = first0;
        std::int64_t last = last0;
        bool success = false;
        NeighbourFit fit;
        double centre = 0.0;
        for (std::int64_t attempt = 0; attempt < maxAttempts; ++attempt) {
            // The length includes samples added by growth, so a run that starts short enough can
            // still be given up here.
            if (last - first + 1 > maxGap) break;
            centre = static_cast<double>(first + last) / 2.0;
            fit = FitNeighbours(series, valid, repaired, n, first, last, centre, support);
            if (!fit.enough) break;
            bool grew = false;
            // Fit minus sample is positive only below the curve, so the run never grows over high
            // samples. With first0 = 20 and grow = 3, first stops at 17.
            if (first - 1 >= 0 && valid[first - 1] && first > first0 - grow &&
                EvaluateQuadratic(fit.c, static_cast<double>(first - 1) - centre) - series[first - 1] >
                    params.repairExtendResidual) {
                --first;
                // Clearing the flag takes the sample out of the support when the next attempt fits
                // again.
                valid[first] = 0;
                grew = true;
            }
            // The right end is judged by the same fit and centre as the left, even if first has
            // just moved.
            if (last + 1 < n && valid[last + 1] && last < last0 + grow &&
                EvaluateQuadratic(fit.c, static_cast<double>(last + 1) - centre) - series[last + 1] >
                    params.repairExtendResidual) {
                ++last;
                valid[last] = 0;
                grew = true;
            }
            if (!grew) {
                // Only an attempt without growth can succeed, so fit and centre belong to the
                // final first and last when the values are written below.
                success = fit.rms <= params.repairRmsLimit;
                break;
            }
        }

        if (success) {
            for (std::int64_t k = first; k <= last; ++k) {
                series[k] = EvaluateQuadratic(fit.c, static_cast<double>(k) - centre);
                valid[k] = 1;
                repaired[k] = 1;
            }
        } else {
            // Only samples taken in by growth, all valid before, get their flag back; the original
            // run stays invalid.
            for (std::int64_t k = first; k < first0; ++k)
                valid[k] = 1;
            for (std::int64_t k = last0 + 1; k <= last; ++k)
                valid[k] = 1;
        }
        i = last + 1;
    }
}

} // namespace alt::filter
