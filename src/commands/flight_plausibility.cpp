#include "commands/flight_plausibility.h"

#include <algorithm>

#include "commands/flight_commands.h"
#include "core/bytes.h"
#include "core/compensation.h"
#include "core/device_rules.h"

namespace alt::commands {

namespace {

constexpr int kFirstSamples = 10;
constexpr float kLowestPressureHpa = 300.0f, kHighestPressureHpa = 1100.0f;
constexpr int64_t kLargestSpanCentimetres = 10000 * 100;

bool AnyPlausiblePressure(const FlightRecord& record) {
    const std::size_t header = static_cast<std::size_t>(HeaderSizeOf(record.SerialNumber));
    for (int i = 0; i < kFirstSamples; ++i) {
        const std::size_t at = header + 4 * static_cast<std::size_t>(i);
        const float hpa =
            SamplePressureHpa(record, readU16le(record.Image, at), readU16le(record.Image, at + 2));
        if (hpa >= kLowestPressureHpa && hpa <= kHighestPressureHpa) return true;
    }
    return false;
}

} // namespace

FlightDoubt DoubtAboutDecodedFlight(std::span<const uint8_t> bytes, const FlightState& decoded,
                                    LoadOutcome outcome) {
    // Every sampling code is a flight's: a file of code 8 to 15 is read at a rate of 1, as the
    // measurement file's rules say, so only the samples themselves can tell a flight from other bytes.
    (void)bytes;
    if (outcome == LoadOutcome::TooShort) return FlightDoubt::None;
    // The ground pressure every altitude is measured from comes from the first samples too; random
    // bytes now and then hold one plausible sample, rarely a plausible ground.
    const float ground = decoded.Main.ReferencePressure;
    if (!AnyPlausiblePressure(decoded.Work) ||
        !(ground >= kLowestPressureHpa && ground <= kHighestPressureHpa))
        return FlightDoubt::NoGroundPressure;
    // The altitudes as the CSV has them: SeriesLength - 1 values before the end mark.
    int64_t lowest = 0, highest = 0;
    const int32_t length = std::clamp(decoded.Main.SeriesLength - 1, 0, kSeriesCapacity);
    for (int32_t i = 0; i < length; ++i) {
        const int32_t altitude = decoded.Main.Altitudes[static_cast<std::size_t>(i)];
        if (altitude == kSeriesEnd) break;
        lowest = i == 0 ? altitude : std::min<int64_t>(lowest, altitude);
        highest = i == 0 ? altitude : std::max<int64_t>(highest, altitude);
    }
    return highest - lowest > kLargestSpanCentimetres ? FlightDoubt::AltitudeSpan : FlightDoubt::None;
}

FlightDoubt DoubtAboutFlight(std::span<const uint8_t> bytes) {
    // Decoded on a scratch state, exactly as the load will decode it.
    FlightState scratch;
    scratch.MainCurves = ChartCurves::AltitudesOnly; // the rule reads the altitudes only
    return DoubtAboutDecodedFlight(bytes, scratch, LoadCurrentFlight(scratch, bytes, 0));
}

const TextPair* DoubtText(FlightDoubt doubt) {
    switch (doubt) {
    case FlightDoubt::NoGroundPressure:
        return &text::ContestProblemNoGroundPressure;
    case FlightDoubt::AltitudeSpan:
        return &text::ContestProblemAltitudeSpan;
    case FlightDoubt::None:
        break;
    }
    return nullptr;
}

} // namespace alt::commands
