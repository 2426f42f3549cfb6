// Any bytes as a flight image: decoded as a file load, a comparison load and a download would.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/flight_series.h"
#include "core/header_decode.h"
#include "core/state.h"

namespace {

alt::ProgramState& State() {
    static alt::ProgramState state;
    return state;
}

void Load(alt::ProgramState& s, const uint8_t* data, std::size_t size) {
    const std::size_t count = std::min<std::size_t>(size, alt::kReceiveBufferSize);
    std::copy_n(data, count, s.ReceiveBuffer.begin());
    std::fill(s.ReceiveBuffer.begin() + static_cast<std::ptrdiff_t>(count), s.ReceiveBuffer.end(), 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    alt::ProgramState& s = State();
    const auto length = static_cast<int32_t>(std::min<std::size_t>(size, alt::kReceiveBufferSize));
    // The first byte picks the formula and the chart geometry, so both formulas and labelling run.
    s.AltitudeFormula = size > 0 ? data[0] & 1 : 1;
    s.Chart.geometry = {size > 0 && (data[0] & 2), 1000, 800, 20, 200};

    Load(s, data, size);
    alt::DecodeFlightHeader(s, alt::HeaderRules::File());
    s.DataWordCount = alt::DataWordCountOf(length, s.SerialNumber);
    if (s.DataWordCount >= 16) alt::BuildFlightSeries(s, s.DataWordCount);

    Load(s, data, size);
    alt::DecodeFlightHeader(s, alt::HeaderRules::File());
    const int32_t compareBytes = length - alt::HeaderSizeOf(s.SerialNumber);
    if (compareBytes >= 32) alt::BuildCompareSeries(s, compareBytes);

    Load(s, data, size);
    s.CalibrationWord = 10000;
    alt::DecodeFlightHeader(s, alt::HeaderRules::Download());
    alt::BuildFlightSeries(s, alt::DataWordCountOf(length, s.SerialNumber));
    return 0;
}
