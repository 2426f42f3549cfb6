#pragma once
// The virtual altimeter on a virtual clock wired to one Adapter, with a device identity, the flights,
// a recorder for the boxes and an observer, and the read command as both programs run it.
#include <memory>
#include <string>
#include <vector>

#include "commands/device_exchanges.h"
#include "commands/flight_commands.h"
#include "core/flight_state.h"
#include "core/texts.h"
#include "link/adapter.h"
#include "link/download.h"
#include "sim/profiles.h"
#include "sim/sim_port.h"
#include "support/recording_observer.h"
#include "support/recording_prompts.h"

namespace alt::testing {

// Incomplete: a flight was taken, but its stream ended without the end mark (or ran past its size).
enum class ReadOutcome { NoAdapter, CommunicationError, NoMeasurement, Flight, Incomplete, Cancelled };

struct LinkRig {
    std::shared_ptr<sim::VirtualClock> clock = std::make_shared<sim::VirtualClock>();
    sim::SimulatedPort port{clock};
    DeviceIdentity device;
    std::unique_ptr<FlightState> flights = std::make_unique<FlightState>();
    Language language = Language::English;
    RecordingPrompts prompts;
    RecordingObserver observer{prompts, language};
    link::Adapter adapter{port, device, nullptr, clock.get()};

    link::StreamEnd lastStreamEnd = link::StreamEnd::None;

    LinkRig() = default;
    explicit LinkRig(const std::string& profile) : LinkRig() {
        port.AddDevice(sim::MakeAltimeter(*sim::FindProfile(profile)));
    }

    // The read command: the download with its failures told, then the flight taken into the flight state.
    ReadOutcome Read() {
        link::DownloadResult download = commands::Download(adapter, observer, observer);
        const link::Outcome received = download.outcome;
        const bool complete = download.complete;
        lastStreamEnd = download.streamEnd;
        if (received.kind == link::OutcomeKind::Cancelled) return ReadOutcome::Cancelled;
        switch (commands::TakeDownloadedFlight(*flights, std::move(download), device.ModelCode())) {
        case commands::TakeOutcome::Flight:
            return complete ? ReadOutcome::Flight : ReadOutcome::Incomplete;
        case commands::TakeOutcome::NoMeasurement:
            observer.Notify(Notice::Message(text::NoMeasurement, text::CaptionProblem));
            return ReadOutcome::NoMeasurement;
        case commands::TakeOutcome::NotReceived:
            break;
        }
        return received.DuringConnect() ? ReadOutcome::NoAdapter : ReadOutcome::CommunicationError;
    }
    // What the current flight's fields show after a read.
    HeaderTexts Header() const {
        return DescribeHeader(flights->Work, HeaderRules::Download(), device.ModelCode(), language);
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
