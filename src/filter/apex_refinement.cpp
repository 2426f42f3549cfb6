/*
 * Reshapes a height curve around its apex in place, using the kept mask to tell measured samples
 * from rejected ones. Two routes deal with an apex near rejected readings: one lowers samples that
 * a free fall could not explain and then hands the curve to the hull smoothing in forced mode, the
 * other replaces climb, apex and fall by computed curves and clears the mask there. Both do their
 * tests before the first write, so a result of -1 leaves their arguments untouched. The unimodal
 * pass needs an apex index that is already settled, as it works outwards from it. Speeds and
 * slopes are fitted per sample and scaled by the sample rate where physics comes in.
 */
#include "filter/apex_refinement.h"

#include "filter/quadratic_moments.h"
#include "filter/regression_kernel.h"

#include <algorithm>
#include <cmath>

namespace alt::filter {

namespace {

constexpr double kGravity = 9.81;

using Index = std::int64_t;

// Value at `k` of the straight line through (a, ya) and (b, yb).
double Interpolate(double ya, double yb, Index a, Index b, Index k) {
    // Needs a != b, or it divides by zero.
    return ya + (yb - ya) * static_cast<double>(k - a) / static_cast<double>(b - a);
}

// The longest run of excluded samples, in samples, that does not count as a break; at least 1.
// With 0.05 s at 100 Hz it is 5, so a sixth sample in a row ends the run.
Index RunTolerance(const FilterParams& params) {
    return std::max(1, RoundHalfUp(params.invalidRunSec * params.sampleRate));
}

// The cap is the stretch that stays within capDepth of the apex; a run of more than `tolerance` excluded
// samples ends it at the last kept sample before the run.
Index CapLeftBound(const std::vector<double>& envelope, const std::vector<std::uint8_t>& kept, Index apex,
                   const FilterParams& params) {
    // Just a lower limit: samples higher than the apex belong to the cap too, which is why
    // RefineApexCap looks for its top separately.
    const double threshold = envelope[apex] - params.capDepth;
    const Index tolerance = RunTolerance(params);
    Index q = apex;
    Index excluded = 0;
    while (q > 0 && envelope[q - 1] >= threshold) {
        --q;
        excluded = kept[q] ? 0 : excluded + 1;
        if (excluded > tolerance) {
            // Steps back over the whole run. With apex 50, tolerance 2, sample 49 kept and 48 to
            // 46 excluded, q is 46 and excluded is 3, so the bound becomes 49. A shorter run at
            // the edge of the cap stays in it.
            q += excluded;
            break;
        }
    }
    return q;
}

// Mirror of CapLeftBound, walking towards the end of the series.
Index CapRightBound(const std::vector<double>& envelope, const std::vector<std::uint8_t>& kept, Index apex,
                    const FilterParams& params) {
    const auto n = static_cast<Index>(envelope.size());
    const double threshold = envelope[apex] - params.capDepth;
    const Index tolerance = RunTolerance(params);
    Index e = apex;
    Index excluded = 0;
    while (e < n - 1 && envelope[e + 1] >= threshold) {
        ++e;
        excluded = kept[e] ? 0 : excluded + 1;
        if (excluded > tolerance) {
            e -= excluded;
            break;
        }
    }
    return e;
}

// Least-squares slope of the points (m - centre, values[m]); 0 without a spread of abscissas.
struct LineSums {
    double count = 0.0, sx = 0.0, sxx = 0.0, sy = 0.0, sxy = 0.0;
    void Add(double x, double y) {
        count += 1.0;
        sx += x;
        sxx += x * x;
        sy += y;
        sxy += x * y;
    }
    double Spread() const { return count * sxx - sx * sx; }
    // Divides by Spread(), which is 0 for a single point, so callers test Spread() > 0 first.
    double Slope() const { return (count * sxy - sx * sy) / Spread(); }
};

// |y[k+1] - 2 y[k] + y[k-1]| for k = from .. to.
std::vector<double> Curvatures(const std::vector<double>& y, Index from, Index to) {
    // Needs from >= 1 and a sample after `to`; gives an empty list when to < from. A straight line
    // gives zeros, so the values measure roughness and not climb speed.
    std::vector<double> values;
    for (Index k = from; k <= to; ++k)
        values.push_back(std::fabs(y[k + 1] - 2.0 * y[k] + y[k - 1]));
    return values;
}

} // namespace

int RefineApexCap(std::vector<double>& envelope, const std::vector<std::uint8_t>& kept, int apex,
                  const FilterParams& params, bool forced) {
    const auto n = static_cast<Index>(std::min(envelope.size(), kept.size()));
    const Index a = apex;
    // The apex needs a neighbour on both sides, and the cap below at least four samples.
    if (a < 1 || a > n - 2) return apex;
    const Index q = CapLeftBound(envelope, kept, a, params);
    const Index e = CapRightBound(envelope, kept, a, params);
    if (e - q < 3) return apex;
    double top = envelope[q];
    for (Index k = q + 1; k <= e; ++k)
        top = std::max(top, envelope[k]);
    // Something in the cap stands clearly above the given apex, so the index is not trusted as its
    // top. CapByFreeFall passes `forced` because it starts from a point below the top.
    if (!forced && envelope[a] + params.apexTolerance < top) return apex;

    // Upper convex hull of the cap; collinear points are dropped.
    std::vector<Index> hull;
    for (Index k = q; k <= e; ++k) {
        while (hull.size() >= 2) {
            const Index u = hull[hull.size() - 2];
            const Index v = hull.back();
            // Not negative when v lies on or below the chord from u to k. For heights 0, 1, 4 at
            // 0, 1, 2 it is 4 * 1 - 1 * 2 = 2, so the middle point is dropped.
            const double turn = (envelope[k] - envelope[u]) * static_cast<double>(v - u) -
                                (envelope[v] - envelope[u]) * static_cast<double>(k - u);
            if (!(turn >= 0.0)) break;
            hull.pop_back();
        }
        hull.push_back(k);
    }
    // A full copy, as the average below also reads samples outside the cap. Up to the gap test the
    // envelope itself is unchanged, so that exit can still return without undoing anything.
    std::vector<double> onHull = envelope;
    double gapMax = 0.0;
    for (std::size_t h = 0; h + 1 < hull.size(); ++h) {
        const Index u = hull[h];
        const Index v = hull[h + 1];
        for (Index k = u + 1; k < v; ++k) {
            onHull[k] = Interpolate(envelope[u], envelope[v], u, v, k);
            gapMax = std::max(gapMax, onHull[k] - envelope[k]);
        }
    }
    if (!forced && gapMax > params.hullGapLimit) return apex;

    // Half the averaging window: 0.2 s at 50 Hz gives 5, a window of 11 samples. If it rounds to
    // 0, the hull is taken over unaveraged.
    const Index half = RoundHalfUp(0.5 * params.capAverageSec * params.sampleRate);
    for (Index k = q; k <= e; ++k) {
        if (half >= 1) {
            const Index lo = std::max<Index>(0, k - half);
            const Index hi = std::min(n - 1, k + half);
            double sum = 0.0;
            // Sums the hull copy and not the envelope, which is being overwritten; otherwise
            // samples already averaged would leak into later windows. At the ends of the series
            // the window shrinks and the divisor with it.
            for (Index j = lo; j <= hi; ++j)
                sum += onHull[j];
            envelope[k] = sum / static_cast<double>(hi - lo + 1);
        } else {
            envelope[k] = onHull[k];
        }
    }
    Index best = q;
    for (Index k = q + 1; k <= e; ++k) {
        // The strict comparison picks the earliest sample of a flat top.
        if (envelope[k] > envelope[best]) best = k;
    }
    return static_cast<int>(best);
}

int CapByFreeFall(std::vector<double>& envelope, const std::vector<std::uint8_t>& kept, int start,
                  const FilterParams& params) {
    const auto n = static_cast<Index>(std::min(envelope.size(), kept.size()));
    const Index s = start;
    if (s < 1 || s >= n - 2) return -1;
    const Index e = CapRightBound(envelope, kept, s, params);
    if (e <= s + 1) return -1;
    const double r = params.sampleRate;
    const Index look = RoundHalfUp(2.0 * r);
    // Half of g per squared sample step, so that the distance below can stay in samples.
    const double halfGravityPerSample = 4.905 / (r * r);

    std::vector<double> capped = envelope;
    double top = envelope[s];
    for (Index l = s + 1; l <= e; ++l) {
        double v = envelope[l];
        const Index last = std::min(n - 1, l + look);
        for (Index m = l + 1; m <= last; ++m) {
            if (!kept[m]) continue;
            // The greatest height at l from which a fall starting at rest is down to sample m in
            // time. At 10 Hz, a kept 100 m ten samples later allows 100 + 0.04905 * 100 = 104.905
            // m. The lowest such limit within two seconds wins.
            const double reach = envelope[m] + halfGravityPerSample * static_cast<double>((m - l) * (m - l));
            v = std::min(v, reach);
        }
        capped[l] = v;
        top = std::max(top, v);
    }
    // If the lowered cap no longer rises clearly above the start, there is no later apex to move
    // to, and the lowered values are thrown away.
    if (!(top > envelope[s] + params.apexTolerance)) return -1;
    std::copy(capped.begin() + s + 1, capped.begin() + e + 1, envelope.begin() + s + 1);
    return RefineApexCap(envelope, kept, start, params, true);
}

int ReconstructBallisticApex(std::vector<double>& envelope, const std::vector<double>& pristine,
                             std::vector<std::uint8_t>& kept, int windowStart, int windowEnd,
                             const FilterParams& params, double& apexHeight) {
    const auto n = static_cast<Index>(std::min({envelope.size(), pristine.size(), kept.size()}));
    const double r = params.sampleRate;
    const Index tolerance = RunTolerance(params);
    const Index twoSeconds = RoundHalfUp(2.0 * r);

    // The gap: the first kept-to-excluded step near the search window, and its end.
    Index gapStart = -1;
    // Starts up to two seconds before the window, since the readings may have been rejected before
    // it. c begins at 1 because c - 1 is read.
    for (Index c = std::max<Index>(1, windowStart - twoSeconds); c < windowEnd && c < n; ++c) {
        if (!kept[c] && kept[c - 1]) {
            gapStart = c;
            break;
        }
    }
    if (gapStart < 0) return -1;
    Index gapEnd = gapStart;
    Index keptRun = 0;
    for (Index j = gapStart; j < n; ++j) {
        // gapEnd is the last excluded sample; kept runs up to the tolerance count as part of the
        // gap. With tolerance 2, samples 10 to 14 and 17 excluded and 15, 16 kept, the gap is 10
        // to 17.
        if (!kept[j]) {
            gapEnd = j;
            keptRun = 0;
        } else if (++keptRun > tolerance) {
            break;
        }
    }
    if (gapEnd >= n - 2) return -1;
    double excess = -1e9;
    for (Index k = gapStart; k <= gapEnd; ++k)
        excess = std::max(excess, pristine[k] - envelope[k]);
    // The gap matters just when its raw readings stood well above the envelope. A gap of low
    // readings hides no apex.
    if (!(excess > params.outlierAbove)) return -1;

    // Quadratic through the kept samples before the gap, trimming points that stand above it.
    const Index span = std::max(6, RoundHalfUp(params.preGapFitSec * r));
    std::vector<Index> points;
    for (Index k = std::max<Index>(0, gapStart - span); k <= gapStart - 1; ++k) {
        if (kept[k]) points.push_back(k);
    }
    // At least 60 % of the span must be kept, and must still be there after trimming: 15 points
    // for a span of 25.
    const Index need = (6 * span) / 10;
    if (static_cast<Index>(points.size()) < need) return -1;
    std::vector<double> weights(points.size(), 1.0);
    Index remaining = static_cast<Index>(points.size());
    QuadraticCoefficients c{};
    // Fits, drops the one point standing furthest above the curve, and fits again, because each
    // removal shifts the other residuals. Points below the curve stay. The loop ends when no
    // residual exceeds the limit or too few points remain.
    for (;;) {
        QuadraticMoments moments;
        for (std::size_t p = 0; p < points.size(); ++p) {
            // Abscissas count from the last sample before the gap, so c[0] is the height there and
            // c[1] the climb per sample.
            moments.Add(static_cast<double>(points[p] - (gapStart - 1)), pristine[points[p]], weights[p]);
        }
        c = moments.Solve();
        std::int64_t worst = -1;
        double worstResidual = 0.0;
        for (std::size_t p = 0; p < points.size(); ++p) {
            if (weights[p] == 0.0) continue;
            const double residual =
                pristine[points[p]] - EvaluateQuadratic(c, static_cast<double>(points[p] - (gapStart - 1)));
            if (residual > params.trimResidual && (worst < 0 || residual > worstResidual)) {
                worst = static_cast<std::int64_t>(p);
                worstResidual = residual;
            }
        }
        if (worst < 0) break;
        weights[worst] = 0.0;
        if (--remaining < need) return -1;
    }
    const double speed = c[1] * r;
    const double base = c[0];
    // Points are in rising order, so this finds the earliest trimmed one; the rebuild starts
    // there. With nothing trimmed it stays at the gap start and the climb before it is left alone.
    Index firstTrim = gapStart;
    for (std::size_t p = 0; p < points.size(); ++p) {
        if (weights[p] == 0.0) {
            firstTrim = points[p];
            break;
        }
    }
    if (!(speed > 0.0 && speed < params.maxLaunchSpeed)) return -1;

    // After the gap the data must fall faster than a free fall since the gap start could explain.
    const Index speedSpan = std::max(3, RoundHalfUp(params.speedFitSec * r));
    const Index scanEnd = std::min(n - 1, gapEnd + twoSeconds);
    int bad = 0;
    Index lastBad = -1;
    for (Index k = gapEnd + 1; k <= scanEnd; ++k) {
        if (!kept[k]) continue;
        LineSums line;
        for (Index m = k; m <= std::min(k + speedSpan, n - 1); ++m) {
            if (kept[m]) line.Add(static_cast<double>(m - k), pristine[m]);
        }
        if (line.count < 3.0 || !(line.Spread() > 0.0)) break;
        const double descent = -line.Slope() * r;
        // The speed a fall could have reached by k: 20 samples after the gap start at 10 Hz give
        // 19.62 m/s, plus the margin. The scan stops at the first kept sample that is not faster,
        // so `bad` counts an unbroken series of them.
        const double limit = static_cast<double>(k - gapStart) * kGravity / r + params.speedMargin;
        if (!(descent > limit)) break;
        ++bad;
        lastBad = k;
    }

    // Ballistic climb from the last sample before the gap. For 49.05 m/s at 10 Hz and a gap start
    // of 100 the apex comes 5 s later, at index 149, and 122.625 m above base.
    const Index apexIndex = RoundHalfUp((speed / kGravity) * r) + gapStart - 1;
    const double height = speed * speed / (2.0 * kGravity) + base;

    bool disturbed = false;
    // Second way to accept the gap, when fewer than two falls were too fast: the raw data must be
    // much rougher after the gap start than before it, and the envelope must stand above the
    // ballistic height.
    if (bad < 2) {
        const Index w1 = RoundHalfUp(1.0 * r);
        const Index w2 = RoundHalfUp(2.0 * r);
        const Index afterEnd = std::min(n - 1, gapStart + w2);
        // Ends at gapStart - 2 so that no curvature before the gap reads a sample from inside it.
        const std::vector<double> before =
            Curvatures(pristine, std::max<Index>(1, gapStart - w1), gapStart - 2);
        const std::vector<double> after = Curvatures(pristine, gapStart, afterEnd - 1);
        if (before.size() >= 5 && after.size() >= 10) {
            const double mb = MedianOf(before);
            const double ma = MedianOf(after);
            double top = -1e9;
            for (Index k = gapStart; k <= afterEnd; ++k)
                top = std::max(top, envelope[k]);
            if (ma > params.noiseFloor && ma > params.noiseRatio * mb &&
                height + params.apexTolerance < top) {
                disturbed = true;
                lastBad = gapStart;
            }
        }
    }
    if (bad < 2 && !disturbed) return -1;

    const Index landEnd = std::min(n - 1, gapStart + RoundHalfUp(params.landingSearchSec * r));
    Index land = -1;
    for (Index k = lastBad + 1; k <= landEnd; ++k) {
        // Both series must be at or below the apex height, or the fall would have to end above its
        // start. The search begins after lastBad, so samples judged too fast are not taken as the
        // landing.
        if (kept[k] && pristine[k] <= height && envelope[k] <= height) {
            land = k;
            break;
        }
    }
    // The last exit without a result; nothing has been written so far. It also leaves at least one
    // sample between apex and landing and keeps the apex index inside the series.
    if (land < 0 || land - 1 <= apexIndex) return -1;

    // Rise: the pre-gap quadratic, then the ballistic arc up to the apex.
    for (Index k = firstTrim; k <= gapStart - 1; ++k) {
        envelope[k] = EvaluateQuadratic(c, static_cast<double>(k - (gapStart - 1)));
    }
    for (Index k = gapStart; k <= apexIndex; ++k) {
        const double t = static_cast<double>(k - (gapStart - 1)) / r;
        // At t = 0 this equals base, so the arc continues the quadratic without a step in height.
        envelope[k] = speed * t + base - 0.5 * kGravity * (t * t);
    }

    // Join the fall to the first landing sample whose local slope a fall from the apex can meet.
    const Index halfWidth = std::max(2, RoundHalfUp(0.25 * r));
    Index join = -1;
    double joinSlope = 0.0;
    for (Index k = land; k <= landEnd && k + halfWidth < n; ++k) {
        if (!kept[k]) continue;
        const double drop = height - envelope[k];
        if (!(drop > 0.0)) continue;
        LineSums line;
        for (Index m = std::max<Index>(0, k - halfWidth); m <= k + halfWidth; ++m) {
            line.Add(static_cast<double>(m - k), envelope[m]);
        }
        double slope = line.Spread() > 0.0 ? line.Slope() : 0.0;
        // A rising stretch counts as level, as the fall must not dip below the join point and come
        // back up.
        if (slope > 0.0) slope = 0.0;
        // Limits the end slope to joinSlopeFactor times the mean slope of the fall. With a factor
        // of 3, a 30 m drop over 60 samples accepts down to -1.5 m per sample. A cubic that starts
        // level keeps falling as long as the end slope is at most 3 times the mean.
        if (params.joinSlopeFactor * drop >= -slope * static_cast<double>(k - apexIndex)) {
            join = k;
            joinSlope = slope;
            break;
        }
    }
    // No sample qualified: the landing sample is used with a level end.
    if (join < 0) {
        join = land;
        joinSlope = 0.0;
    }

    // Fall: a cubic Hermite curve, level at the apex, meeting the join point with its slope.
    const double length = static_cast<double>(join - apexIndex);
    const double joinHeight = envelope[join];
    for (Index k = apexIndex + 1; k <= join - 1; ++k) {
        const double s = static_cast<double>(k - apexIndex) / length;
        const double s2 = s * s;
        const double s3 = s2 * s;
        // The slope is per sample while s runs from 0 to 1, hence the factor `length`.
        envelope[k] = (2.0 * s3 - 3.0 * s2 + 1.0) * height + (-2.0 * s3 + 3.0 * s2) * joinHeight +
                      (s3 - s2) * length * joinSlope;
    }
    // The rebuilt stretch no longer holds measurements. The join sample keeps its mark.
    for (Index k = firstTrim; k <= join - 1; ++k)
        kept[k] = 0;
    // The height of the exact parabola; the envelope at the rounded index can be slightly lower.
    apexHeight = height;
    return static_cast<int>(apexIndex);
}

void EnforceUnimodal(std::vector<double>& envelope, int apex, double tolerance) {
    const auto n = static_cast<Index>(envelope.size());
    const Index a = apex;
    if (a < 0 || a >= n) return;
    std::vector<double>& y = envelope;

    Index ref = a;
    for (Index i = a + 1; i < n;) {
        if (y[i] <= y[ref]) {
            // A tolerated bump does not move the reference, so small rises cannot add up: with
            // tolerance 0.5, after 100 and 100.4 a value of 100.8 is still measured against 100
            // and gets bridged.
            ref = i++;
        } else if (!(y[i] > y[ref] + tolerance)) {
            ++i; // a tolerated bump
        } else {
            // Looks for the return to the reference height. With tolerance 1, the values 50, 53,
            // 54, 47 become 50, 49, 48, 47; tolerated bumps since the reference are overwritten as
            // well.
            Index k = i;
            while (k < n && !(y[k] <= y[ref]))
                ++k;
            // The curve never comes back down, so there is no end point for a bridge and the rest
            // stays as it is.
            if (k >= n) break;
            for (Index m = ref + 1; m < k; ++m)
                y[m] = Interpolate(y[ref], y[k], ref, k, m);
            ref = k;
            i = k + 1;
        }
    }

    // The same pass from the apex towards the start, with the bridge running from k up to ref.
    ref = a;
    for (Index i = a - 1; i >= 0;) {
        if (y[i] <= y[ref]) {
            ref = i--;
        } else if (!(y[i] > y[ref] + tolerance)) {
            --i;
        } else {
            Index k = i;
            while (k >= 0 && !(y[k] <= y[ref]))
                --k;
            if (k < 0) break;
            for (Index m = k + 1; m < ref; ++m)
                y[m] = Interpolate(y[k], y[ref], k, ref, m);
            ref = k;
            i = k - 1;
        }
    }
}

} // namespace alt::filter
