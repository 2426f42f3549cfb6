#pragma once
// One press of a flight's Filter button, without the chart: two apex estimates with spike removal between
// them, on a flight's altitude series in centimetres.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace alt::filter {

// The end mark of a stored altitude series, and the most samples the filter reads.
inline constexpr std::int32_t kSeriesEndMark = 2147483647;
inline constexpr std::size_t kMaxFilteredSamples = 65000;

struct FilteredFlight {
    std::vector<double> filtered;    // the curve to draw, metres
    std::vector<std::string> labels; // per point: whole seconds where a sample falls on one, else empty
    std::vector<double> unfiltered;  // the readings before any filtering or spike removal, metres
    double value = 0.0;              // estimated highest altitude, metres
    int confidence = -1;             // -1 not filtered, 0 doubtful, 1 plausible, 2 confirmed
    int spikesReplaced = 0;          // samples RemoveSpikes replaced
};

// The highest rate the filter runs at, in samples per 10 seconds (1000 a second, twenty times what an
// altimeter records). The filter's windows are fixed in seconds, so its cost grows with the rate; a faster
// series is filtered as the means of blocks of consecutive samples at a rate at most this high, which
// keeps the cost proportional to the series length whatever the rate. The command line accepts series of
// up to ten times this rate.
inline constexpr unsigned kMaxFilteredRate = 10000;
inline constexpr unsigned kMaxSeriesRate = 10 * kMaxFilteredRate;

// `altitudeCm` is read up to its first end mark or kMaxFilteredSamples entries; `samplingRate` is in samples
// per 10 seconds. Below 5 samples per second or 16 samples nothing is filtered: the curve is the readings
// and the value their maximum. Above kMaxFilteredRate the block means are filtered (nothing is filtered
// when fewer than 16 blocks remain), the curve is drawn through the block centres and spikesReplaced counts
// replaced blocks.
FilteredFlight FilterFlightSeries(std::span<const std::int32_t> altitudeCm, unsigned samplingRate);

} // namespace alt::filter
