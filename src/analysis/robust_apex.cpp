#include "analysis/robust_apex.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/device_rules.h"

namespace alt::analysis {

namespace {

using Index = std::ptrdiff_t;

constexpr double kMostSamplesPerSecond = 100.0; // twice what an altimeter records

double Bisquare(double u) {
    const double a = std::fabs(u);
    if (!(a < 1.0)) return 0.0;
    const double v = 1.0 - a * a;
    return v * v;
}

double Tricube(double u) {
    const double a = std::fabs(u);
    if (a >= 1.0) return 0.0;
    const double v = 1.0 - a * a * a;
    return v * v * v;
}

// Median of `values` (reordered); 0 for none.
double MedianOf(std::vector<double>& values) {
    if (values.empty()) return 0.0;
    const std::size_t mid = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<Index>(mid), values.end());
    const double upper = values[mid];
    if (values.size() % 2 == 1) return upper;
    return 0.5 * (upper + *std::max_element(values.begin(), values.begin() + static_cast<Index>(mid)));
}

// Sums of a weighted polynomial fit in the offset x (degree 1 or 2): the normal matrix, the right-hand
// side and the matrix of squared weights that the variance of a fitted value needs.
struct Moments {
    double s[5] = {}; // sums of w x^k
    double q[5] = {}; // sums of w^2 x^k
    double b[3] = {};
    int points = 0; // points with a weight

    void Add(double x, double y, double w) {
        if (!(w > 0.0)) return;
        const double x2 = x * x, ww = w * w;
        const double p[5] = {1.0, x, x2, x2 * x, x2 * x2};
        for (int k = 0; k < 5; ++k) {
            s[k] += w * p[k];
            q[k] += ww * p[k];
        }
        const double wy = w * y;
        b[0] += wy;
        b[1] += wy * x;
        b[2] += wy * x2;
        ++points;
    }
    double A(int j, int k) const { return s[j + k]; }
    double Q(int j, int k) const { return q[j + k]; }
};

// y = c[0] + c[1] x + c[2] x^2 and the variance of its values for unit noise on every reading.
struct Poly {
    bool ok = false;
    double c[3] = {};
    double inv[3][3] = {}; // inverse of the normal matrix
    double q[3][3] = {};
    int degree = 0;

    double At(double x) const { return c[0] + x * (c[1] + x * c[2]); }
    // Variance of At(x) per unit reading variance: p' A^-1 Q A^-1 p.
    double VarianceAt(double x) const {
        const double p[3] = {1.0, x, degree == 2 ? x * x : 0.0};
        double l[3] = {};
        for (int j = 0; j <= degree; ++j)
            for (int k = 0; k <= degree; ++k)
                l[j] += inv[j][k] * p[k];
        double v = 0.0;
        for (int j = 0; j <= degree; ++j)
            for (int k = 0; k <= degree; ++k)
                v += l[j] * q[j][k] * l[k];
        return std::max(0.0, v);
    }
};

// Solves the fit of `degree` by Gauss-Jordan with partial pivoting; not ok when it is singular.
Poly Solve(const Moments& m, int degree) {
    Poly p;
    p.degree = degree;
    const int d = degree + 1;
    if (m.points < d) return p;
    double a[3][6] = {};
    for (int j = 0; j < d; ++j)
        for (int k = 0; k < d; ++k) {
            a[j][k] = m.A(j, k);
            a[j][d + k] = j == k ? 1.0 : 0.0;
        }
    const double scale = std::max(m.A(0, 0), 1e-300);
    for (int col = 0; col < d; ++col) {
        int pivot = col;
        for (int row = col + 1; row < d; ++row)
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
        if (std::fabs(a[pivot][col]) < 1e-12 * scale) return p;
        for (int k = 0; k < 2 * d; ++k)
            std::swap(a[col][k], a[pivot][k]);
        const double diag = a[col][col];
        for (int k = 0; k < 2 * d; ++k)
            a[col][k] /= diag;
        for (int row = 0; row < d; ++row) {
            if (row == col) continue;
            const double f = a[row][col];
            for (int k = 0; k < 2 * d; ++k)
                a[row][k] -= f * a[col][k];
        }
    }
    for (int j = 0; j < d; ++j) {
        for (int k = 0; k < d; ++k) {
            p.inv[j][k] = a[j][d + k];
            p.q[j][k] = m.Q(j, k);
        }
        for (int k = 0; k < d; ++k)
            p.c[j] += p.inv[j][k] * m.b[k];
    }
    p.ok = true;
    return p;
}

// Highest quadratic fit wins; a line when the points cannot carry a curve.
Poly SolveBest(const Moments& m) {
    if (m.points >= 4) {
        Poly p = Solve(m, 2);
        if (p.ok) return p;
    }
    return Solve(m, 1);
}

// One local fit per sample of [lo, hi] with tricube distance weights times the robustness weights.
struct LocalCurve {
    std::vector<double> value, variance, support, slope, curvature;
    std::vector<char> ok;
};

Poly FitAround(std::span<const double> x, const std::vector<double>& robust, Index lo, Index hi, Index centre,
               Index h, double* support) {
    Moments m;
    double full = 0.0, kept = 0.0;
    for (Index k = std::max(lo, centre - h); k <= std::min(hi, centre + h); ++k) {
        const double t = Tricube(static_cast<double>(k - centre) / static_cast<double>(h + 1));
        full += t;
        const double w = t * robust[static_cast<std::size_t>(k - lo)];
        kept += w;
        if (w > 1e-3) m.Add(static_cast<double>(k - centre), x[static_cast<std::size_t>(k)], w);
    }
    if (support) *support = full > 0.0 ? kept / full : 0.0;
    return SolveBest(m);
}

LocalCurve Smooth(std::span<const double> x, const std::vector<double>& robust, Index lo, Index hi, Index h) {
    const auto n = static_cast<std::size_t>(hi - lo + 1);
    LocalCurve c{std::vector<double>(n), std::vector<double>(n), std::vector<double>(n),
                 std::vector<double>(n), std::vector<double>(n), std::vector<char>(n)};
    for (Index i = lo; i <= hi; ++i) {
        const auto j = static_cast<std::size_t>(i - lo);
        const Poly p = FitAround(x, robust, lo, hi, i, h, &c.support[j]);
        c.ok[j] = p.ok;
        if (!p.ok) continue;
        c.value[j] = p.c[0];
        c.slope[j] = p.c[1];
        c.curvature[j] = p.degree == 2 ? p.c[2] : 0.0;
        c.variance[j] = p.VarianceAt(0.0);
    }
    return c;
}

// Medians of consecutive blocks of `block` finite readings (a block without one repeats the last median).
std::vector<double> BlockMedians(std::span<const double> x, std::size_t block) {
    std::vector<double> medians, scratch;
    double last = 0.0;
    for (std::size_t from = 0; from < x.size(); from += block) {
        scratch.clear();
        for (std::size_t i = from; i < std::min(x.size(), from + block); ++i)
            if (std::isfinite(x[i])) scratch.push_back(x[i]);
        if (!scratch.empty()) last = MedianOf(scratch);
        medians.push_back(last);
    }
    return medians;
}

// The reading noise: third differences are blind to any motion of constant acceleration.
double NoiseDeviation(std::span<const double> x, Index lo, Index hi) {
    std::vector<double> d3;
    double quantum = 1e300;
    for (Index i = lo + 1; i + 2 <= hi; ++i) {
        const double a = x[static_cast<std::size_t>(i - 1)], b = x[static_cast<std::size_t>(i)],
                     c = x[static_cast<std::size_t>(i + 1)], d = x[static_cast<std::size_t>(i + 2)];
        if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c) || !std::isfinite(d)) continue;
        d3.push_back(std::fabs(d - 3.0 * c + 3.0 * b - a));
        if (c != b) quantum = std::min(quantum, std::fabs(c - b));
    }
    const double sigma = 1.4826 * MedianOf(d3) / std::sqrt(20.0);
    const double floor = quantum < 1e300 ? quantum / std::sqrt(12.0) : 0.0;
    return std::max({sigma, floor, 0.01});
}

void AddDoubt(RobustApex& r, ApexDoubt doubt) {
    if (std::find(r.doubts.begin(), r.doubts.end(), doubt) == r.doubts.end()) r.doubts.push_back(doubt);
}

// Samples for `seconds` at `rate`, at least `least`.
Index Samples(double seconds, double rate, Index least) {
    return std::max(least, static_cast<Index>(std::lround(seconds * rate)));
}

struct Bridge {
    bool ok = false;
    double value = 0.0, variance = 0.0, spread = 0.0;
    Index at = 0;
};

// The apex over a stretch [gs, ge] left out: the climb before it (a quadratic, the coast) and the descent
// after it (a line) meet or the climb tops out; the lower of the two wins at every instant.
Bridge BridgeGap(std::span<const double> x, const std::vector<double>& robust, Index lo, Index hi, Index gs,
                 Index ge, Index span) {
    Bridge b;
    Moments before, after;
    for (Index k = std::max(lo, gs - span); k < gs; ++k)
        before.Add(static_cast<double>(k - gs), x[static_cast<std::size_t>(k)],
                   robust[static_cast<std::size_t>(k - lo)]);
    for (Index k = ge + 1; k <= std::min(hi, ge + span); ++k)
        after.Add(static_cast<double>(k - gs), x[static_cast<std::size_t>(k)],
                  robust[static_cast<std::size_t>(k - lo)]);
    const Poly climb = SolveBest(before);
    const Poly descent = Solve(after, 1);
    if (!climb.ok || before.points < 3) return b;
    b.ok = true;
    b.value = -1e300;
    for (Index k = gs; k <= ge; ++k) {
        const double t = static_cast<double>(k - gs);
        double v = climb.At(t);
        double var = climb.VarianceAt(t);
        double other = v;
        if (descent.ok && after.points >= 3) {
            other = descent.At(t);
            if (other < v) {
                std::swap(v, other);
                var = descent.VarianceAt(t);
            }
        }
        if (v > b.value) {
            b.value = v;
            b.variance = var;
            b.at = k;
            b.spread = other - v;
        }
    }
    return b;
}

} // namespace

RobustApex ComputeRobustApex(std::span<const double> x, const RobustApexOptions& o) {
    RobustApex result;
    const double r = o.samplesPerSecond;
    const auto n = static_cast<Index>(x.size());
    if (n == 0 || !(r > 0.0) || !std::isfinite(r)) return result;
    // The fits' windows are fixed in seconds: a faster series is read as means of consecutive samples at
    // most kMostSamplesPerSecond a second, which keeps the cost bounded whatever the rate.
    if (r > kMostSamplesPerSecond) {
        const auto k = static_cast<std::size_t>(std::ceil(r / kMostSamplesPerSecond));
        std::vector<double> means;
        means.reserve(x.size() / k + 1);
        for (std::size_t from = 0; from < x.size(); from += k) {
            double sum = 0.0;
            std::size_t count = 0;
            for (std::size_t i = from; i < std::min(x.size(), from + k); ++i)
                if (std::isfinite(x[i])) {
                    sum += x[i];
                    ++count;
                }
            means.push_back(count > 0 ? sum / static_cast<double>(count) : NAN);
        }
        RobustApexOptions slower = o;
        slower.samplesPerSecond = r / static_cast<double>(k);
        result = ComputeRobustApex(means, slower);
        // A block's mean stands at its centre.
        if (result.computed) result.apexSeconds += 0.5 * static_cast<double>(k - 1) / r;
        return result;
    }

    // The top, coarsely: the highest median of three neighbouring block medians, so that no short run
    // of wild readings can pull the search away from the real top.
    const auto block = static_cast<std::size_t>(std::max<Index>(3, Samples(0.5, r, 1) | 1));
    const std::vector<double> blocks = BlockMedians(x, block);
    const auto nb = static_cast<Index>(blocks.size());
    std::vector<double> blockTop(blocks.size());
    for (Index b = 0; b < nb; ++b) {
        double three[3] = {blocks[static_cast<std::size_t>(std::max<Index>(0, b - 1))],
                           blocks[static_cast<std::size_t>(b)],
                           blocks[static_cast<std::size_t>(std::min(nb - 1, b + 1))]};
        std::sort(three, three + 3);
        blockTop[static_cast<std::size_t>(b)] = three[1];
    }
    const Index peakBlock = std::max_element(blockTop.begin(), blockTop.end()) - blockTop.begin();
    const double peak = blockTop[static_cast<std::size_t>(peakBlock)];
    const double depth = std::max(10.0, 0.1 * std::fabs(peak));
    // At most 6 s either side: a glider's flat top or slow glide would otherwise make the stretch long
    // for nothing, since the fits near the top reach barely two seconds.
    const Index reach =
        std::max<Index>(2, static_cast<Index>(std::lround(6.0 * r / static_cast<double>(block))));
    Index first = peakBlock, last = peakBlock;
    while (first > 0 && peakBlock - first < reach &&
           blockTop[static_cast<std::size_t>(first - 1)] >= peak - depth)
        --first;
    while (last + 1 < nb && last - peakBlock < reach &&
           blockTop[static_cast<std::size_t>(last + 1)] >= peak - depth)
        ++last;
    const Index margin = Samples(3.0, r, 10);
    const auto b = static_cast<Index>(block);
    const Index lo = std::max<Index>(0, first * b - margin);
    const Index hi = std::min(n - 1, (last + 1) * b - 1 + margin);

    const double sigma = NoiseDeviation(x, std::max<Index>(0, lo - margin), std::min(n - 1, hi + margin));
    const double cut = std::max(o.outlierSigmas * sigma, o.outlierFloorMetres);
    const Index h = Samples(o.smoothHalfWindowSec, r, 3);
    // Readings below the curve are let go sooner: the tool's own three-point average spreads a dip
    // (an ejection pulse) into a shallow dent that a symmetric fit would follow.
    const double cutAbove = 1.5 * cut, cutBelow = 0.6 * cut;

    // Robustness weights, first against a running median, then against the local fits themselves.
    const auto len = static_cast<std::size_t>(hi - lo + 1);
    std::vector<double> robust(len, 1.0), scratch;
    std::vector<char> wild(len, 0);
    const Index mh = std::max<Index>(4, h / 2);
    for (Index i = lo; i <= hi; ++i) {
        const double v = x[static_cast<std::size_t>(i)];
        if (!std::isfinite(v)) {
            robust[static_cast<std::size_t>(i - lo)] = 0.0;
            continue;
        }
        scratch.clear();
        for (Index k = std::max(lo, i - mh); k <= std::min(hi, i + mh); ++k)
            if (std::isfinite(x[static_cast<std::size_t>(k)]))
                scratch.push_back(x[static_cast<std::size_t>(k)]);
        robust[static_cast<std::size_t>(i - lo)] = Bisquare((v - MedianOf(scratch)) / (2.0 * cut));
    }
    const auto reweigh = [&](const LocalCurve& c) {
        for (Index i = lo; i <= hi; ++i) {
            const auto j = static_cast<std::size_t>(i - lo);
            const double v = x[static_cast<std::size_t>(i)];
            if (!std::isfinite(v) || wild[j] || !c.ok[j]) {
                robust[j] = 0.0;
                continue;
            }
            const double residual = v - c.value[j];
            robust[j] = Bisquare(residual / (residual > 0.0 ? cutAbove : cutBelow));
        }
    };
    LocalCurve curve = Smooth(x, robust, lo, hi, h);
    reweigh(curve);
    curve = Smooth(x, robust, lo, hi, h);

    // Wild stretches: where the typical residual stays far above the noise, no reading is trusted.
    const Index wh = Samples(0.5, r, 5);
    const double wildLimit = std::max(3.0 * sigma, o.wildFloorMetres);
    bool anyWild = false;
    const bool sparse = r < 3.0; // too few samples for local fits to follow the top
    if (!sparse) {
        std::vector<double> residual(len, 0.0);
        for (std::size_t j = 0; j < len; ++j) {
            const double v = x[static_cast<std::size_t>(lo) + j];
            residual[j] = std::isfinite(v) && curve.ok[j] ? std::fabs(v - curve.value[j]) : 1e300;
        }
        std::vector<char> core(len, 0);
        for (Index i = lo; i <= hi; ++i) {
            scratch.clear();
            for (Index k = std::max(lo, i - wh); k <= std::min(hi, i + wh); ++k)
                scratch.push_back(residual[static_cast<std::size_t>(k - lo)]);
            core[static_cast<std::size_t>(i - lo)] = MedianOf(scratch) > wildLimit;
        }
        for (Index i = lo; i <= hi; ++i) {
            if (!core[static_cast<std::size_t>(i - lo)]) continue;
            anyWild = true;
            for (Index k = std::max(lo, i - wh); k <= std::min(hi, i + wh); ++k)
                wild[static_cast<std::size_t>(k - lo)] = 1;
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        reweigh(curve);
        curve = Smooth(x, robust, lo, hi, h);
    }
    reweigh(curve);

    // The apex: the highest well-supported local fit, refined to the vertex between samples.
    Index top = -1;
    for (Index i = lo; i <= hi; ++i) {
        const auto j = static_cast<std::size_t>(i - lo);
        if (!curve.ok[j] || curve.support[j] < 0.5) continue;
        if (top < 0 || curve.value[j] > curve.value[static_cast<std::size_t>(top - lo)]) top = i;
    }
    if (top < 0) { // nothing trustworthy: the plain maximum, and say so
        double best = -1e300;
        for (Index i = 0; i < n; ++i)
            if (std::isfinite(x[static_cast<std::size_t>(i)]) && x[static_cast<std::size_t>(i)] > best) {
                best = x[static_cast<std::size_t>(i)];
                top = i;
            }
        if (top < 0) return result;
        result.computed = true;
        result.apexMetres = best;
        result.bandMetres = std::max(2.0, 0.05 * std::fabs(best));
        result.apexSeconds = static_cast<double>(top) / r;
        AddDoubt(result, ApexDoubt::FewSamples);
        return result;
    }
    const auto tj = static_cast<std::size_t>(top - lo);
    double apex = curve.value[tj];
    double offset = 0.0;
    if (curve.curvature[tj] < 0.0) {
        const double v = -curve.slope[tj] / (2.0 * curve.curvature[tj]);
        if (std::fabs(v) <= 1.0) {
            offset = v;
            apex = curve.value[tj] + v * (curve.slope[tj] + v * curve.curvature[tj]);
        }
    }
    double variance = curve.variance[tj];
    // The fit's own bias shows as the change of the apex with a window twice as wide in seconds. At a
    // slow rate the narrow window is already wider than its seconds (it needs three samples a side), and
    // doubling that would reach across a sharp top into the descent: the band of a clean rocket at 5
    // samples a second came out three times its error. One sample more is the least that shows a change.
    double wider = -1e300;
    const Index wide = std::max(h + 1, Samples(2.0 * o.smoothHalfWindowSec, r, 3));
    for (Index i = std::max(lo, top - h); i <= std::min(hi, top + h); ++i) {
        const Poly p = FitAround(x, robust, lo, hi, i, wide, nullptr);
        if (p.ok) wider = std::max(wider, p.c[0]);
    }
    double bias = wider > -1e300 ? std::fabs(wider - apex) : 0.0;
    if (sparse) {
        // The highest reading kept; the true top may lie between it and its neighbours.
        // A reading counts unless it stands above both neighbours by more than a turn at twice the
        // acceleration of gravity explains between samples.
        const auto reading = [&](Index k) { return k >= 0 && k < n ? x[static_cast<std::size_t>(k)] : NAN; };
        const double turn = cut + 2.0 * 9.81 / (r * r);
        Index best = -1;
        for (Index i = lo; i <= hi; ++i) {
            const double v = reading(i), before = reading(i - 1), after = reading(i + 1);
            if (!std::isfinite(v)) continue;
            const double neighbours = std::isfinite(before) && std::isfinite(after) ? std::max(before, after)
                                      : std::isfinite(before)                       ? before
                                                                                    : after;
            if (std::isfinite(neighbours) && v - neighbours > turn) continue;
            if (best < 0 || v > x[static_cast<std::size_t>(best)]) best = i;
        }
        if (best >= 0) {
            top = best;
            offset = 0.0;
            apex = x[static_cast<std::size_t>(best)];
            variance = 1.0;
            double neighbour = -1e300;
            for (const Index k : {best - 1, best + 1})
                if (std::isfinite(reading(k))) neighbour = std::max(neighbour, reading(k));
            bias = neighbour > -1e300 ? 0.5 * (apex - neighbour) : 0.0;
        }
    }

    // A wild stretch at the top is bridged by the climb before and the descent after it.
    const Index nearApex = Samples(o.nearApexSec, r, h);
    const Index fitSpan = Samples(1.5, r, 8);
    bool bridged = false;
    // A dip right at the top (an ejection charge's pulse) is bridged the same way: the readings under it
    // cannot show how high the top was.
    for (Index i = std::max(lo, top - nearApex); !sparse && i <= std::min(hi, top + nearApex);) {
        const auto j = static_cast<std::size_t>(i - lo);
        const double v = x[static_cast<std::size_t>(i)];
        const auto low = [&](Index k) {
            const auto jk = static_cast<std::size_t>(k - lo);
            const double vk = x[static_cast<std::size_t>(k)];
            return !wild[jk] && std::isfinite(vk) && robust[jk] < 0.5 && curve.ok[jk] && vk < curve.value[jk];
        };
        if (!low(i) || !std::isfinite(v) || wild[j]) {
            ++i;
            continue;
        }
        Index e = i;
        while (e + 1 <= hi && low(e + 1))
            ++e;
        const Bridge bridge = BridgeGap(x, robust, lo, hi, i, e, fitSpan);
        if (bridge.ok && bridge.value > apex && bridge.value < apex + 2.0 * cut + 0.01 * std::fabs(apex)) {
            // A repair of a metre or half the altitude rule is worth a look at the chart.
            if (bridge.value > apex + std::max(1.0, 0.5 * std::max(2.0, 0.01 * std::fabs(apex))))
                AddDoubt(result, ApexDoubt::DipNearApex);
            bias = std::max(bias, 0.5 * (bridge.value - apex));
            apex = bridge.value;
            variance = bridge.variance;
            top = bridge.at;
            offset = 0.0;
        }
        i = e + 1;
    }
    if (anyWild) {
        for (Index i = lo; i <= hi;) {
            if (!wild[static_cast<std::size_t>(i - lo)]) {
                ++i;
                continue;
            }
            Index e = i;
            while (e + 1 <= hi && wild[static_cast<std::size_t>(e + 1 - lo)])
                ++e;
            const bool atTop = top >= i - nearApex && top <= e + nearApex;
            if (atTop) {
                AddDoubt(result, ApexDoubt::WildReadings);
                const Bridge bridge = BridgeGap(x, robust, lo, hi, i, e, fitSpan);
                if (bridge.ok && bridge.value > apex) {
                    apex = bridge.value;
                    variance = bridge.variance;
                    bias = std::max(bias, 0.5 * bridge.spread);
                    top = bridge.at;
                    offset = 0.0;
                    bridged = true;
                }
            }
            i = e + 1;
        }
    }

    result.computed = true;
    result.apexMetres = apex;
    result.apexSeconds = (static_cast<double>(top) + offset) / r;
    // Between two samples the top may stand higher than either: at most as much as the steeper side
    // falls in half a sample interval, and on a curved top no more than its curvature turns in half a
    // sample (the fit's vertex lies between the samples already).
    double steepest = 0.0;
    for (const Index k : {top - 1, top + 1})
        if (k >= lo && k <= hi && curve.ok[static_cast<std::size_t>(k - lo)])
            steepest = std::max(steepest, std::fabs(curve.slope[static_cast<std::size_t>(k - lo)]));
    const double turn = 0.25 * std::fabs(curve.curvature[tj]) + 0.05;
    // The fits' variance understates what the model leaves out; two fifths more and the quantisation step
    // keep the band honest on the synthesized grid.
    const auto band = [&](double between) {
        return 1.4 * (o.coverage * std::sqrt(variance * sigma * sigma + between * between) + bias) + 0.05 +
               (bridged ? sigma : 0.0); // a bridge: the extrapolation's model error on top of its noise
    };
    // Where the top lies between the samples is as likely anywhere within that reach: its spread (that of
    // an even spread, the reach over the root of three) enters the band beside the noise, not its bound.
    const double between = std::min(0.5 * steepest, turn) / std::sqrt(3.0);
    result.bandMetres = band(between);
    // What the top may be off by without the curvature's help: the measure of a disturbance at the top.
    double looseBand = band(0.5 * steepest);

    // Readings rejected at the top: a doubt when they took away much of what the top is seen through.
    if (!sparse) {
        double full = 0.0, up = 0.0, down = 0.0;
        for (Index k = std::max(lo, top - nearApex); k <= std::min(hi, top + nearApex); ++k) {
            const auto j = static_cast<std::size_t>(k - lo);
            const double t = Tricube(static_cast<double>(k - top) / static_cast<double>(nearApex + 1));
            full += t;
            const double v = x[static_cast<std::size_t>(k)];
            if (wild[j] || !std::isfinite(v) || robust[j] > 0.0) continue;
            (v > apex ? up : down) += t;
        }
        if (full > 0.0 && up / full > 0.4) AddDoubt(result, ApexDoubt::SpikeNearApex);
        if (full > 0.0 && down / full > 0.5) AddDoubt(result, ApexDoubt::DipNearApex);
        // Readings rejected above the top no longer support the fit there, and the fit's variance does
        // not know it: the band grows with their share (four times it, which brings the band's coverage
        // with spikes at the top to that of clean flights on the synthesized grid). Readings rejected
        // below it (a dip, an ejection pulse) are bridged, and the bridge has its own share of the band.
        if (full > 0.0) {
            result.bandMetres *= 1.0 + 4.0 * up / full;
            looseBand *= 1.0 + 4.0 * up / full;
        }
    }

    // The top against the climb and descent on either side of it: when the readings at the top stand far
    // above or below where the two meet, something at the top was not what it seemed.
    if (!sparse && !bridged) {
        const Index g = Samples(0.3, r, 2);
        const Bridge across =
            BridgeGap(x, robust, lo, hi, std::max(lo, top - g), std::min(hi, top + g), fitSpan);
        if (across.ok) {
            // Half the usual altitude rule (the larger of 1 % or 2 m) is the least that matters to a jury.
            const double rule = std::max(2.0, 0.01 * std::fabs(apex));
            const double tolerance =
                std::max({0.75 * rule, 3.0 * sigma * std::sqrt(across.variance), looseBand});
            if (apex - across.value > tolerance) AddDoubt(result, ApexDoubt::SpikeNearApex);
            if (across.value - apex > tolerance) AddDoubt(result, ApexDoubt::DipNearApex);
        }
    }

    // A flat top: the apex stands within its band for a long time.
    {
        const double level = apex - std::max(result.bandMetres, 0.2);
        Index from = top, to = top;
        while (from - 1 >= lo && curve.ok[static_cast<std::size_t>(from - 1 - lo)] &&
               curve.value[static_cast<std::size_t>(from - 1 - lo)] >= level)
            --from;
        while (to + 1 <= hi && curve.ok[static_cast<std::size_t>(to + 1 - lo)] &&
               curve.value[static_cast<std::size_t>(to + 1 - lo)] >= level)
            ++to;
        if (!sparse && static_cast<double>(to - from) / r > o.flatTopSec)
            AddDoubt(result, ApexDoubt::SlowClimb);
    }

    // Too few readings at the top.
    {
        int kept = 0;
        for (Index k = std::max(lo, top - nearApex); k <= std::min(hi, top + nearApex); ++k)
            kept += robust[static_cast<std::size_t>(k - lo)] > 0.0;
        // Where a wild stretch was bridged, its own doubt says why the readings are few.
        if (r < 5.0 || (kept < 5 && !bridged)) AddDoubt(result, ApexDoubt::FewSamples);
    }

    // The record stops before the descent shows.
    {
        scratch.clear();
        for (Index k = n - 1; k > top && scratch.size() < 5; --k)
            if (std::isfinite(x[static_cast<std::size_t>(k)]))
                scratch.push_back(x[static_cast<std::size_t>(k)]);
        const double drop = std::max(2.0, 4.0 * sigma);
        if (scratch.size() < 3 || MedianOf(scratch) > apex - drop)
            AddDoubt(result, ApexDoubt::RecordEndsNearApex);
    }

    // The ground before the launch: it should stay level at the reference. The launch is the first half
    // second 3 m up; the second before it may already hold a slow climb's start and is left out.
    {
        Index launch = 0;
        while (launch < nb && blocks[static_cast<std::size_t>(launch)] <= 3.0)
            ++launch;
        const Index groundEnd = std::min(n, std::max<Index>(0, launch - 2) * b);
        if (groundEnd >= 2 * b) {
            std::vector<double> level = BlockMedians(x.first(static_cast<std::size_t>(groundEnd)), block);
            const auto [low, high] = std::minmax_element(level.begin(), level.end());
            if (*high - *low > std::max(1.0, 5.0 * sigma)) AddDoubt(result, ApexDoubt::UnsteadyGround);
        }
    }

    std::sort(result.doubts.begin(), result.doubts.end());
    return result;
}

RobustApex ComputeRobustApexOfSeries(std::span<const int32_t> centimetres, uint32_t samplesPer10s) {
    std::vector<double> metres;
    metres.reserve(centimetres.size());
    for (const int32_t v : centimetres) {
        if (v == kSeriesEnd) break;
        metres.push_back(v * 0.01);
    }
    RobustApexOptions options;
    options.samplesPerSecond = samplesPer10s * 0.1;
    return ComputeRobustApex(metres, options);
}

} // namespace alt::analysis
