/*
 * Flattens stretches of x that stand too high, with ref deciding where they are. PlausibleApex
 * picks the anchor sample, and RemoveSpikes then derives a five-point median of x and an envelope
 * that only falls away from that anchor. A left-to-right scan of ref finds samples above the spike
 * level, widens each into a stretch using the median and envelope, and overwrites it from its
 * neighbours. Median and envelope are computed before x is changed, so replacements do not shift
 * them.
 */
#include "filter/remove_spikes.h"

#include "filter/regression_kernel.h"
#include "filter/value_order.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace alt::filter {

namespace {

using Index = std::int64_t;

constexpr double kGravity = 9.81;
constexpr double kDropMargin = 2.0;
constexpr double kSpikeMargin = 3.0;
constexpr double kMedianMargin = 0.3;
constexpr double kRiseLimit = 300.0; // metres per second

// The highest reference sample from which the reference never falls faster than a free fall (plus a
// margin) within the next `oneSecond` samples; -1 when there is none.
Index PlausibleApex(std::span<const double> ref, Index oneSecond, double r) {
    const auto n = static_cast<Index>(ref.size());
    const Index reach = std::min(oneSecond, n);
    std::vector<double> allowedDrop(static_cast<std::size_t>(reach) + 1);
    for (Index k = 1; k <= reach; ++k) {
        const double t = static_cast<double>(k) / r;
        // At r = 10, the tenth sample is one second on, so it may lie 0.5 * 9.81 + 2 = 6.905 m
        // lower.
        allowedDrop[k] = 0.5 * kGravity * (t * t) + kDropMargin;
    }
    Index best = -1;
    for (Index i = 0; i < n; ++i) {
        // Only a strictly higher sample can take over, so the earliest of equal heights wins and
        // most drop checks are skipped.
        if (best >= 0 && !(ref[i] > ref[best])) continue;
        bool plausible = true;
        const Index last = std::min(reach, n - 1 - i);
        for (Index k = 1; k <= last; ++k) {
            // Written as a negated <= so that a NaN difference counts as implausible.
            if (!(ref[i] - ref[i + k] <= allowedDrop[k])) {
                plausible = false;
                break;
            }
        }
        if (plausible) best = i;
    }
    return best;
}

double MiddleOfFive(const double* x) {
    std::array<double, 5> window{x[0], x[1], x[2], x[3], x[4]};
    std::sort(window.begin(), window.end(), ValueLess);
    return window[2];
}

} // namespace

int RemoveSpikes(std::span<double> x, std::span<const double> ref, double r) {
    const auto n = static_cast<Index>(std::min(x.size(), ref.size()));
    if (n < 16 || !(r > 0.0)) return 0;
    const Index oneSecond = std::max(1, RoundHalfUp(r));

    double peak = ref[0];
    for (Index i = 1; i < n; ++i)
        peak = std::max(peak, ref[i]);
    const Index best = PlausibleApex(ref.first(static_cast<std::size_t>(n)), oneSecond, r);
    // An apex at index 0 has no rising side to work on, and a peak within 3 m of the apex is no
    // spike.
    if (best < 1 || !(ref[best] + kSpikeMargin < peak)) return 0;
    const double top = ref[best];
    const double spikeLevel = top + kSpikeMargin;

    std::vector<double> median5(x.begin(), x.begin() + n);
    for (Index j = 2; j <= n - 3; ++j)
        median5[j] = MiddleOfFive(&x[j - 2]);
    // A level that only falls away from the plausible apex on both sides.
    std::vector<double> falling(static_cast<std::size_t>(n));
    // A running minimum outwards: medians 100, 98, 99, 97 give 100, 98, 98, 97, so the 99 stands 1
    // m above the envelope.
    falling[best] = median5[best];
    for (Index k = best - 1; k >= 0; --k)
        falling[k] = std::min(median5[k], falling[k + 1]);
    for (Index k = best + 1; k < n; ++k)
        falling[k] = std::min(median5[k], falling[k - 1]);
    const auto aboveFalling = [&](Index k) { return median5[k] > falling[k] + kMedianMargin; };

    int replaced = 0;
    Index i = 0;
    while (i < n) {
        if (i == best || !(ref[i] > spikeLevel)) {
            ++i;
            continue;
        }
        const Index lo = i < best ? 0 : best + 1;
        const Index hi = i < best ? best - 1 : n - 2;
        // Only the very last sample gets here; it has no right neighbour to interpolate towards
        // and stays as it is.
        if (i > hi) break;
        Index s = i;
        Index e = i;
        while (s - 1 >= lo && aboveFalling(s - 1))
            --s;
        // Stopping at hi keeps x[e + 1] inside the series and keeps the apex itself out of the
        // stretch.
        while (e + 1 <= hi && (aboveFalling(e + 1) || ref[e + 1] > spikeLevel))
            ++e;
        if (i < best) { // a leading edge climbing faster than any model can
            // The limit is per sample: at r = 10 a step of more than 30 m is taken into the
            // stretch.
            while (s - 2 >= 0 && s - 1 > lo && x[s - 1] - x[s - 2] > kRiseLimit / r)
                --s;
        }
        for (Index k = s; k <= e; ++k) {
            // With no sample to the left, the stretch becomes flat at the value that follows it.
            if (s == 0) {
                x[k] = x[e + 1];
            } else {
                // For s = 5 and e = 7 with x[4] = 100 and x[8] = 108, the samples become 102, 104
                // and 106.
                x[k] = x[s - 1] + (x[e + 1] - x[s - 1]) * static_cast<double>(k - (s - 1)) /
                                      static_cast<double>((e + 1) - (s - 1));
            }
        }
        replaced += static_cast<int>(e - s + 1);
        i = e + 1;
    }
    return replaced;
}

} // namespace alt::filter
