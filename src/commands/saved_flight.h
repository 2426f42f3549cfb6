#pragma once
// A flight file with its sidecar: what the sidecar changes in how the file is shown (the model and rate
// of the read, the temperature the values were computed with, the filter) and the sidecar a save writes.
// Every view of a file (the window, info, export, filter, the contest tables) loads it through here, so
// all of them show the same figures for the same file.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "commands/flight_commands.h"
#include "files/flight_sidecar.h"

namespace alt::commands {

struct SavedFlight {
    std::optional<ReadAs> readAs;   // how the flight was read
    std::optional<int> temperature; // the temperature its values were computed with
    bool filtered = false;          // it was shown filtered
};

SavedFlight SavedFlightOf(const files::FlightSidecar& sidecar);
// The sidecar of `path` when it was written for exactly these bytes; nothing changes without one.
SavedFlight ReadSavedFlight(const std::string& path, std::span<const uint8_t> bytes);

struct SavedLoad {
    LoadOutcome outcome = LoadOutcome::Loaded;
    bool changed = false;         // the sidecar's rate or temperature differs from what the file alone gives
    std::optional<ReadAs> readAs; // the sidecar's reading when its rate was taken
    bool recomputed = false;      // the sidecar's temperature moved the altitudes from the file's own
};

// Loads the bytes as `which` flight with the sidecar's reading and, with `withTemperature`, computed at
// its temperature (the caller's own temperature, like --temp, goes in its place).
SavedLoad LoadSavedFlight(FlightState& state, WhichFlight which, std::span<const uint8_t> bytes,
                          uint8_t modelCode, const SavedFlight& saved, bool withTemperature = true);

// The sidecar a save of the current flight writes: how it was read, the temperature its values were
// computed with (when one the field takes), and whether it is shown filtered.
files::FlightSidecar SidecarOfCurrentFlight(const FlightState& state);

} // namespace alt::commands
