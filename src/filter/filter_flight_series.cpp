#include "filter/filter_flight_series.h"

#include "filter/apex_search.h"
#include "filter/remove_spikes.h"

#include <algorithm>

namespace alt::filter {

namespace {

// Elapsed whole seconds at sample i, or empty between whole seconds.
std::string TimeLabel(std::size_t i, unsigned samplingRate) {
    if (samplingRate == 0) return {};
    const std::uint64_t tenths = 10 * static_cast<std::uint64_t>(i);
    if (tenths % samplingRate != 0) return {};
    return std::to_string(tenths / samplingRate);
}

} // namespace

FilteredFlight FilterFlightSeries(std::span<const std::int32_t> altitudeCm, unsigned samplingRate) {
    const std::size_t limit = std::min(altitudeCm.size(), kMaxFilteredSamples);
    const auto end = std::find(altitudeCm.begin(), altitudeCm.begin() + limit, kSeriesEndMark);
    const auto n = static_cast<std::size_t>(end - altitudeCm.begin());

    FilteredFlight flight;
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = altitudeCm[i] * 0.01;
    flight.unfiltered = x;
    const double r = samplingRate * 0.1;

    if (r < 5.0 || n < 16) {
        flight.filtered = x;
        flight.value = -1e9;
        for (const double v : x)
            flight.value = std::max(flight.value, v);
    } else {
        // The first pass runs without cap smoothing; its envelope shows where spikes stand.
        const FilterParams params(r);
        ApexSearch pass = SearchApex(x, params);
        flight.spikesReplaced = RemoveSpikes(x, pass.envelope, r);
        // The second pass differs from the first only in the cap smoothing unless spikes were replaced,
        // so the first pass's search is reused when the series is unchanged.
        if (flight.spikesReplaced > 0) pass = SearchApex(x, params);
        SmoothApexCap(pass, params);
        flight.filtered = std::move(pass.envelope);
        flight.value = pass.result.apexAltitude;
        flight.confidence = flight.spikesReplaced > 0 ? 0 : pass.result.confidence;
    }

    flight.labels.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        flight.labels.push_back(TimeLabel(i, samplingRate));
    return flight;
}

} // namespace alt::filter
