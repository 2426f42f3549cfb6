#include "filter/parabolic_opening.h"

#include "filter/kernel_variants.h"
#include "filter/regression_kernel.h"
#include "filter/simd.h"

#include <algorithm>
#include <cmath>

ALT_KERNEL_ISA_BEGIN
namespace alt::filter::ALT_KERNEL_NS {

namespace {

constexpr double kNoErosion = 1e18;

// k(d) * d^2 for d = -back .. ahead, stored at index d + back.
std::vector<double> ParabolaTable(std::int64_t back, std::int64_t ahead, double kBefore, double kAfter) {
    std::vector<double> table(static_cast<std::size_t>(back + ahead + 1));
    for (std::int64_t d = -back; d <= ahead; ++d) {
        table[d + back] = (d < 0 ? kBefore : kAfter) * static_cast<double>(d * d);
    }
    return table;
}

constexpr std::int64_t kCentresPerStep =
    4 * simd::kLanes; // four vectors of centres in flight hide the latency

// The lowest of series[j] + parabola[j - i + back] over the window of each of 4 * kLanes neighbouring centres
// whose windows lie inside the series, with invalid samples read as +inf from `masked`. Lane by lane this
// takes the same minimum as the scalar loop, except when the first valid value is NaN, which the caller
// settles.
ALT_INLINE void ErodeBlock(const double* masked, const double* parabola, std::int64_t back,
                           std::int64_t ahead, std::int64_t i0, double* eroded) {
    using namespace simd;
    VecD a = Splat(__builtin_inf()), b = a, c = a, d = a;
    const double* x = masked + i0;
    for (std::int64_t k = -back; k <= ahead; ++k) {
        const VecD p = Splat(parabola[k + back]);
        const VecD va = Load(x + k) + p, vb = Load(x + k + kLanes) + p, vc = Load(x + k + 2 * kLanes) + p,
                   vd = Load(x + k + 3 * kLanes) + p;
        a = va < a ? va : a;
        b = vb < b ? vb : b;
        c = vc < c ? vc : c;
        d = vd < d ? vd : d;
    }
    Store(eroded + i0, a);
    Store(eroded + i0 + kLanes, b);
    Store(eroded + i0 + 2 * kLanes, c);
    Store(eroded + i0 + 3 * kLanes, d);
}

// The highest of usable[l] - parabola[i - l + back] (unusable read as -inf), the mirror of ErodeBlock.
ALT_INLINE void DilateBlock(const double* usable, const double* parabola, std::int64_t back,
                            std::int64_t ahead, std::int64_t i0, double* out) {
    using namespace simd;
    VecD a = Splat(-__builtin_inf()), b = a, c = a, d = a;
    const double* t = usable + i0;
    for (std::int64_t e = -ahead; e <= back; ++e) {
        const VecD p = Splat(parabola[-e + back]);
        const VecD va = Load(t + e) - p, vb = Load(t + e + kLanes) - p, vc = Load(t + e + 2 * kLanes) - p,
                   vd = Load(t + e + 3 * kLanes) - p;
        a = va > a ? va : a;
        b = vb > b ? vb : b;
        c = vc > c ? vc : c;
        d = vd > d ? vd : d;
    }
    Store(out + i0, a);
    Store(out + i0 + kLanes, b);
    Store(out + i0 + 2 * kLanes, c);
    Store(out + i0 + 3 * kLanes, d);
}

// first[j] = the first index >= j where flagged(j) holds, n when none.
template <typename Flagged>
void FirstFlagged(std::int64_t n, Flagged flagged, std::vector<std::int64_t>& first) {
    first.resize(static_cast<std::size_t>(n) + 1);
    first[n] = n;
    for (std::int64_t j = n - 1; j >= 0; --j)
        first[j] = flagged(j) ? j : first[j + 1];
}

double ErodeAt(const std::vector<double>& series, const std::vector<std::uint8_t>& valid,
               const std::vector<double>& parabola, std::int64_t n, std::int64_t back, std::int64_t ahead,
               std::int64_t i) {
    bool found = false;
    double lowest = kNoErosion;
    const std::int64_t hi = std::min(n - 1, i + ahead);
    for (std::int64_t j = std::max<std::int64_t>(0, i - back); j <= hi; ++j) {
        if (!valid[j]) continue;
        const double v = series[j] + parabola[j - i + back];
        if (!found || v < lowest) {
            lowest = v;
            found = true;
        }
    }
    return lowest;
}

double DilateAt(const std::vector<double>& eroded, const std::vector<double>& parabola, std::int64_t n,
                std::int64_t back, std::int64_t ahead, std::int64_t i) {
    bool found = false;
    double highest = -kNoErosion;
    const std::int64_t hi = std::min(n - 1, i + back);
    for (std::int64_t l = std::max<std::int64_t>(0, i - ahead); l <= hi; ++l) {
        if (!(eroded[l] < kNoErosion / 2)) continue;
        const double v = eroded[l] - parabola[i - l + back];
        if (!found || v > highest) {
            highest = v;
            found = true;
        }
    }
    return highest;
}

} // namespace

void ParabolicOpening(const std::vector<double>& series, const std::vector<std::uint8_t>& valid,
                      const FilterParams& params, std::vector<double>& out) {
    const auto n = static_cast<std::int64_t>(std::min(series.size(), valid.size()));
    out.assign(series.size(), 0.0);
    const double r = params.sampleRate;
    const double kBefore = 0.5 * params.riseAcceleration / (r * r);
    const double kAfter = 0.5 * params.fallAcceleration / (r * r);
    // Reaches beyond the series change nothing, so they are clipped to keep the tables small.
    const std::int64_t back = std::clamp<std::int64_t>(RoundHalfUp(params.envelopeBackSec * r), 0, n);
    const std::int64_t ahead = std::clamp<std::int64_t>(RoundHalfUp(params.envelopeAheadSec * r), 0, n);
    const std::vector<double> parabola = ParabolaTable(back, ahead, kBefore, kAfter);

    // Erosion: the lowest parabola vertex that stays under the valid samples. Samples back .. n-1-ahead
    // have whole windows.
    std::vector<double> masked(static_cast<std::size_t>(n));
    for (std::int64_t j = 0; j < n; ++j)
        masked[j] = valid[j] ? series[j] : __builtin_inf();
    std::vector<std::int64_t> nextValid;
    FirstFlagged(
        n, [&](std::int64_t j) { return valid[j] != 0; }, nextValid);
    std::vector<double> eroded(static_cast<std::size_t>(n));
    std::int64_t i = 0;
    for (; i < std::min(back, n); ++i)
        eroded[i] = ErodeAt(series, valid, parabola, n, back, ahead, i);
    for (; i + kCentresPerStep - 1 <= n - 1 - ahead; i += kCentresPerStep) {
        ErodeBlock(masked.data(), parabola.data(), back, ahead, i, eroded.data());
        for (std::int64_t c = i; c < i + kCentresPerStep; ++c) {
            // The scalar loop keeps a NaN that comes first, and the sentinel when nothing is valid.
            const std::int64_t j = nextValid[c - back];
            if (j > c + ahead) {
                eroded[c] = kNoErosion;
            } else if (const double first = series[j] + parabola[j - c + back]; std::isnan(first)) {
                eroded[c] = first;
            }
        }
    }
    for (; i < n; ++i)
        eroded[i] = ErodeAt(series, valid, parabola, n, back, ahead, i);

    // Dilation: the highest of those parabolas at each sample; whole windows for ahead .. n-1-back.
    const auto isUsable = [&](std::int64_t l) { return eroded[l] < kNoErosion / 2; };
    std::vector<double>& usable = masked; // the erosion is done with it
    for (std::int64_t l = 0; l < n; ++l)
        usable[l] = isUsable(l) ? eroded[l] : -__builtin_inf();
    std::vector<std::int64_t>& nextUsable = nextValid;
    FirstFlagged(n, isUsable, nextUsable);
    i = 0;
    for (; i < std::min(ahead, n); ++i)
        out[i] = DilateAt(eroded, parabola, n, back, ahead, i);
    for (; i + kCentresPerStep - 1 <= n - 1 - back; i += kCentresPerStep) {
        DilateBlock(usable.data(), parabola.data(), back, ahead, i, out.data());
        for (std::int64_t c = i; c < i + kCentresPerStep; ++c) {
            const std::int64_t l = nextUsable[c - ahead];
            if (l > c + back) {
                out[c] = -kNoErosion;
            } else if (const double first = eroded[l] - parabola[c - l + back]; std::isnan(first)) {
                out[c] = first;
            }
        }
    }
    for (; i < n; ++i)
        out[i] = DilateAt(eroded, parabola, n, back, ahead, i);
    if (std::find(valid.begin(), valid.begin() + n, 1) == valid.begin() + n) return;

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
                out[k] = out[previous] + (out[next] - out[previous]) * static_cast<double>(k - previous) /
                                             static_cast<double>(next - previous);
            }
        }
        i = next - 1;
    }
}

} // namespace alt::filter::ALT_KERNEL_NS
ALT_KERNEL_ISA_END
