#pragma once
// A program state, a recorder for the boxes and the virtual altimeter on a virtual clock, wired to
// one Adapter.
#include <memory>
#include <string>
#include <vector>

#include "core/state.h"
#include "link/adapter.h"
#include "sim/profiles.h"
#include "sim/sim_port.h"
#include "support/recording_prompts.h"

namespace alt::testing {

struct LinkRig {
    std::shared_ptr<sim::VirtualClock> clock = std::make_shared<sim::VirtualClock>();
    sim::SimulatedPort port{clock};
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    RecordingPrompts prompts;
    link::Adapter adapter{*state, port, prompts};

    LinkRig() { state->LanguageIndex = 1; }
    explicit LinkRig(const std::string& profile) : LinkRig() {
        port.AddDevice(sim::MakeAltimeter(*sim::FindProfile(profile)));
    }

    // An altimeter with a hand-made stream.
    std::shared_ptr<sim::Altimeter> AddAltimeter(uint16_t serial, std::vector<uint8_t> stream,
                                                 uint8_t year = 24, uint8_t minor = 3,
                                                 const std::string& description = "FT201X USB I2C") {
        auto a = std::make_shared<sim::Altimeter>(sim::Identity{serial, year, minor}, std::move(stream));
        port.AddDevice(a, description);
        return a;
    }

    // The command letters written, in order.
    std::string Letters() const {
        std::string out;
        for (const auto& f : port.Frames())
            out += static_cast<char>(f.bytes[1]);
        return out;
    }
    int CountCalls(const std::string& prefix) const {
        int n = 0;
        for (const auto& c : port.Calls())
            n += c.rfind(prefix, 0) == 0;
        return n;
    }
};

} // namespace alt::testing
