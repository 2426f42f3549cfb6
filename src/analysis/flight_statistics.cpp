#include "analysis/flight_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace alt::analysis {

namespace {

// Samples covering at least `seconds`, at least one.
std::size_t SamplesFor(double seconds, double period) {
    return static_cast<std::size_t>(std::max(1.0, std::ceil(seconds / period - 1e-9)));
}

bool Finite(double v) {
    return std::isfinite(v);
}

// The first sample from which the altitude stays above ground for `hold` more samples.
std::optional<std::size_t> LaunchIndex(std::span<const double> m, double ground, std::size_t hold) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < m.size(); ++i) {
        run = Finite(m[i]) && m[i] > ground ? run + 1 : 0;
        if (run > hold) return i - hold;
    }
    return std::nullopt;
}

} // namespace

FlightStatistics ComputeStatistics(std::span<const double> m, uint32_t samplesPer10s,
                                   std::optional<double> estimatedApex, const StatisticsOptions& o) {
    FlightStatistics s;
    if (m.empty()) return s;

    // The highest point is there as soon as there is a point.
    std::optional<std::size_t> top;
    for (std::size_t i = 0; i < m.size(); ++i)
        if (Finite(m[i]) && (!top || m[i] > m[*top])) top = i;
    if (!top) return s;
    s.rawApexMetres = m[*top];
    s.apexMetres = estimatedApex && Finite(*estimatedApex) ? *estimatedApex : m[*top];
    if (samplesPer10s == 0) return s;
    const double period = 10.0 / samplesPer10s;

    const std::size_t climbWindow = SamplesFor(o.climbWindowSeconds, period);
    const auto launch = LaunchIndex(m, o.groundMetres, SamplesFor(o.launchSeconds, period));

    // Before the launch the model sits on the ground: a spike there is neither the fastest climb nor
    // the apex. The window that ends on the launch's first sample above ground still counts.
    const std::size_t climbFrom = launch ? (*launch > climbWindow ? *launch - climbWindow : 0) : 0;
    for (std::size_t i = climbFrom; i + climbWindow < m.size(); ++i) {
        if (!Finite(m[i]) || !Finite(m[i + climbWindow])) continue;
        const double rate = (m[i + climbWindow] - m[i]) / (climbWindow * period);
        if (!s.maxClimbMetresPerSecond || rate > *s.maxClimbMetresPerSecond) s.maxClimbMetresPerSecond = rate;
    }
    if (!launch) return s;
    s.launchSeconds = *launch * period;

    // The apex of the flight: the highest point from the launch on.
    std::size_t apex = *launch;
    for (std::size_t i = *launch; i < m.size(); ++i)
        if (Finite(m[i]) && m[i] > m[apex]) apex = i;
    s.apexTimeSeconds = (apex - *launch) * period;
    s.rawApexMetres = m[apex];
    if (!(estimatedApex && Finite(*estimatedApex))) s.apexMetres = m[apex];

    for (std::size_t i = apex + 1; i < m.size(); ++i) {
        if (!Finite(m[i]) || m[i] >= o.groundMetres) continue;
        s.landingSeconds = i * period;
        s.durationSeconds = (i - *launch) * period;
        s.meanDescentMetresPerSecond = (m[apex] - m[i]) / ((i - apex) * period);
        break;
    }
    return s;
}

} // namespace alt::analysis
