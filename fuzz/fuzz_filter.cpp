// Random series through the whole filter: a flight's centimetre series (up to 65000 samples) with any
// sampling rate, and a series of raw doubles (NaN, infinities, huge values included) through the apex
// estimate. Input: the rate (4 bytes, little-endian), a byte whose lowest bit picks doubles, the series.
#include "filter/estimate_apex.h"
#include "filter/filter_flight_series.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Small rates most of the time (the realistic 0.5 .. 50 samples per second), any 32-bit rate sometimes.
unsigned SamplingRateFrom(std::uint32_t raw) {
    return (raw & 0x80000000u) ? raw : raw % 1001u;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    std::uint32_t rawRate;
    std::memcpy(&rawRate, data, sizeof rawRate);
    const bool asDoubles = data[4] & 1;
    data += 5;
    size -= 5;
    const unsigned samplingRate = SamplingRateFrom(rawRate);
    if (asDoubles) {
        // A huge rate makes every window the whole series; keep such series short.
        std::vector<double> series(
            std::min<std::size_t>(size / sizeof(double), samplingRate > 1000 ? 64 : 4096));
        if (!series.empty()) std::memcpy(series.data(), data, series.size() * sizeof(double));
        std::vector<double> envelope;
        alt::filter::ApexResult result;
        alt::filter::EstimateApex(series, alt::filter::FilterParams(samplingRate * 0.1), &envelope, &result);
    } else {
        // Whole flights, past the 65000 samples the filter reads; past 100 samples a second (where the
        // windows grow long, up to the rate the filter takes block means at) the series stay shorter, so
        // that every run stays quick.
        std::vector<std::int32_t> series(std::min<std::size_t>(
            size / sizeof(std::int32_t), samplingRate > 1000 ? 8192 : alt::filter::kMaxFilteredSamples + 1));
        if (!series.empty()) std::memcpy(series.data(), data, series.size() * sizeof(std::int32_t));
        alt::filter::FilterFlightSeries(series, samplingRate);
    }
    return 0;
}
