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

namespace {

// The two filter passes with spike removal between them, on a series in metres at `r` samples per second.
void FilterPasses(std::vector<double> x, double r, FilteredFlight& flight) {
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

// Means of `block` consecutive samples (the last block may be shorter).
std::vector<double> BlockMeans(const std::vector<double>& x, std::size_t block) {
    std::vector<double> means;
    means.reserve(x.size() / block + 1);
    for (std::size_t from = 0; from < x.size(); from += block) {
        const std::size_t to = std::min(x.size(), from + block);
        double sum = 0.0;
        for (std::size_t i = from; i < to; ++i)
            sum += x[i];
        means.push_back(sum / static_cast<double>(to - from));
    }
    return means;
}

// A curve over the blocks drawn at every sample: straight between block centres, flat beyond the outer ones.
std::vector<double> SpreadOverSamples(const std::vector<double>& curve, std::size_t block, std::size_t n) {
    std::vector<double> spread(n);
    const double centre = 0.5 * static_cast<double>(block - 1);
    for (std::size_t i = 0; i < n; ++i) {
        const double at = (static_cast<double>(i) - centre) / static_cast<double>(block);
        if (at <= 0.0) {
            spread[i] = curve.front();
        } else if (at >= static_cast<double>(curve.size() - 1)) {
            spread[i] = curve.back();
        } else {
            const auto j = static_cast<std::size_t>(at);
            const double t = at - static_cast<double>(j);
            spread[i] = curve[j] + t * (curve[j + 1] - curve[j]);
        }
    }
    return spread;
}

void NotFiltered(const std::vector<double>& x, FilteredFlight& flight) {
    flight.filtered = x;
    flight.value = -1e9;
    for (const double v : x)
        flight.value = std::max(flight.value, v);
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
        NotFiltered(x, flight);
    } else if (samplingRate <= kMaxFilteredRate) {
        FilterPasses(std::move(x), r, flight);
    } else {
        const std::size_t block = (std::uint64_t{samplingRate} + kMaxFilteredRate - 1) / kMaxFilteredRate;
        std::vector<double> means = BlockMeans(x, block);
        if (means.size() < 16) {
            NotFiltered(x, flight);
        } else {
            const std::size_t blocks = means.size();
            FilterPasses(std::move(means), r / static_cast<double>(block), flight);
            if (flight.filtered.size() == blocks)
                flight.filtered = SpreadOverSamples(flight.filtered, block, n);
        }
    }

    flight.labels.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        flight.labels.push_back(TimeLabel(i, samplingRate));
    return flight;
}

} // namespace alt::filter
