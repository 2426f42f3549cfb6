/*
 * Turns a flight file's sidecar into the settings of a load, and a loaded flight back into a
 * sidecar. The bytes are decoded first with the saved reading, then the altitudes are recomputed
 * if the saved temperature is another one, and the flags returned tell the caller what came from
 * the sidecar.
 */
#include "commands/saved_flight.h"

#include "files/flight_sidecar.h"

namespace alt::commands {

SavedFlight SavedFlightOf(const files::FlightSidecar& sidecar) {
    SavedFlight saved;
    // Model and rate count only as a pair: with either one missing, readAs stays empty and the
    // flight loads as a bare file.
    if (sidecar.modelCode && sidecar.samplingRate)
        saved.readAs =
            ReadAs{static_cast<uint8_t>(*sidecar.modelCode), static_cast<uint32_t>(*sidecar.samplingRate)};
    saved.temperature = sidecar.temperature;
    saved.filtered = sidecar.filtered;
    return saved;
}

SavedFlight ReadSavedFlight(const std::string& path, std::span<const uint8_t> bytes) {
    const auto sidecar = files::ReadSidecarFor(path, bytes);
    return sidecar ? SavedFlightOf(*sidecar) : SavedFlight{};
}

SavedLoad LoadSavedFlight(FlightState& s, WhichFlight which, std::span<const uint8_t> bytes,
                          uint8_t modelCode, const SavedFlight& saved, bool withTemperature) {
    SavedLoad load;
    const bool current = which == WhichFlight::Current;
    load.outcome = current ? LoadCurrentFlight(s, bytes, modelCode, saved.readAs)
                           : LoadCompareFlight(s, bytes, modelCode, saved.readAs);
    if (load.outcome != LoadOutcome::Loaded) return load;
    // Reported only when the flight's sampling code gives the saved rate under the saved model;
    // otherwise load.readAs stays empty, although the load was offered the reading.
    if (saved.readAs &&
        SamplingRateForCode(s.Work.SamplingCode, saved.readAs->modelCode) == saved.readAs->samplingRate)
        load.readAs = saved.readAs;
    load.changed = s.Work.SamplingRate != SamplingRateForCode(s.Work.SamplingCode, modelCode, false, 1);
    const int32_t computedWith = current ? s.MainTemperature : s.CompareTemperature;
    if (withTemperature && saved.temperature && *saved.temperature != computedWith) {
        RecomputeFlight(s, which, std::to_string(*saved.temperature));
        load.changed = true;
        load.recomputed = true;
    }
    return load;
}

files::FlightSidecar SidecarOfCurrentFlight(const FlightState& s) {
    files::FlightSidecar sidecar;
    if (s.MainReadAs) {
        sidecar.modelCode = s.MainReadAs->modelCode;
        sidecar.samplingRate = static_cast<int>(s.MainReadAs->samplingRate);
    }
    // A temperature outside the range is left out, so a later load of this sidecar recomputes
    // nothing.
    if (s.MainTemperature >= kLowestTemperature && s.MainTemperature <= kHighestTemperature)
        sidecar.temperature = s.MainTemperature;
    sidecar.filtered = s.MainFiltered;
    return sidecar;
}

} // namespace alt::commands
