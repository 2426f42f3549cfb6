#pragma once
// Whether a file's bytes look like a recorded flight before the window shows them: any file can be
// chosen in the open dialog, and an arbitrary file decodes into a nonsense chart without complaint.
#include <cstdint>
#include <span>

#include "commands/flight_commands.h"
#include "core/flight_state.h"
#include "core/texts.h"

namespace alt::commands {

enum class FlightDoubt {
    None,             // looks like a flight (or too short to tell; the load says so itself)
    NoGroundPressure, // none of the first ten samples is a pressure found on Earth (300-1100 hPa)
    AltitudeSpan,     // the flight spans more than 10 km
};

FlightDoubt DoubtAboutFlight(std::span<const uint8_t> bytes);
// The same rule on the current flight of `decoded`, loaded from exactly these bytes as a bare file is
// (no model, no sidecar's temperature, the standard-atmosphere formula) with `outcome`: no second decode.
FlightDoubt DoubtAboutDecodedFlight(std::span<const uint8_t> bytes, const FlightState& decoded,
                                    LoadOutcome outcome);

// Why the bytes are no flight, as the contest table says it; null for None.
const TextPair* DoubtText(FlightDoubt doubt);

} // namespace alt::commands
