#pragma once
// Named, seeded altimeters for the demo, the command line (--simulator=NAME) and the tests.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/altimeter.h"
#include "sim/clock.h"
#include "sim/flight_synth.h"

namespace alt::sim {

class SimulatedPort;

struct Profile {
    std::string name;
    std::string summary;
    Identity identity;
    FlightRecipe recipe;
    SettingsBlock settings;
    bool newMeasurement = true;
    // Faults: the stream stops after this many bytes and the altimeter falls silent; these write
    // frames are acknowledged but not stored.
    std::optional<std::size_t> streamCutAt;
    std::string droppedWrites;
};

inline constexpr const char* kDefaultProfile = "default";

std::vector<Profile> AllProfiles();
std::optional<Profile> FindProfile(const std::string& name);

// An altimeter holding the profile's synthesized flight and settings.
std::shared_ptr<Altimeter> MakeAltimeter(const Profile& profile);

// The in-process virtual altimeter on one FT201X adapter; real time unless a clock is given.
std::unique_ptr<SimulatedPort> MakeSimulatorPort(const Profile& profile,
                                                 std::shared_ptr<Clock> clock = nullptr);

} // namespace alt::sim
