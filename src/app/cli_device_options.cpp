/*
 * Turns the device options of a command line into a backend choice and opens the session a device
 * command works through. TakeDeviceOptions settles the adapter kind first and then checks the
 * simulator and the port against it, so a contradiction is answered in words. DeviceSession::Open
 * takes the resulting options, makes the backend and builds the other parts on it in the order
 * they need one another. The destructor closes the adapter while those parts still exist.
 */
#include "app/cli_device_options.h"

#include <iostream>

#include "commands/backend_choice.h"
#include "core/texts.h"
#include "link/serial_backend.h"
#include "sim/profiles.h"

namespace alt::cli {

const char* const kDeviceOptionsHelp = ALTIMETR_DEVICE_OPTIONS_HELP;

std::optional<std::string> TakeDeviceOptions(Args& args, DeviceOptions& options) {
    if (auto adapter = args.Option("--adapter")) {
        auto kind = link::ParseAdapterKind(*adapter);
        if (!kind) return "--adapter takes " + link::AdapterWords();
        options.backend.kind = *kind;
    }
    if (auto simulator = args.OptionalValue("--simulator")) {
        // Auto and Sim both agree with --simulator and the kind becomes Sim; another kind, such as
        // Libftdi, is refused.
        if (options.backend.kind != link::AdapterKind::Auto && options.backend.kind != link::AdapterKind::Sim)
            return "--simulator cannot be combined with --adapter " +
                   std::string(link::AdapterKindName(options.backend.kind));
        options.backend.kind = link::AdapterKind::Sim;
        options.backend.simulatorProfile = *simulator;
        // An empty name passes unchecked; a given one must exist, and a wrong one is answered with
        // the list of names.
        if (!simulator->empty() && !sim::FindProfile(*simulator)) {
            std::string names;
            for (const auto& p : sim::AllProfiles())
                names += (names.empty() ? "" : ", ") + p.name;
            return "unknown simulator profile '" + *simulator + "'; profiles: " + names;
        }
    }
    if (auto port = args.Option("--port")) {
        if (port->empty()) return "--port needs a device path";
        // The kind is final here, so --port is refused after --simulator just as after --adapter
        // sim.
        if (options.backend.kind == link::AdapterKind::Sim ||
            options.backend.kind == link::AdapterKind::Libftdi)
            return std::string("--port names a serial device; it goes with --adapter ") +
                   link::AdapterKindName(link::SystemSerialAdapter()) + " or auto";
        options.backend.portPath = *port;
    }
    return std::nullopt;
}

std::unique_ptr<DeviceSession> DeviceSession::Open(const DeviceOptions& options, Language languageIndex,
                                                   bool assumeYes, std::ostream& err) {
    std::unique_ptr<DeviceSession> session(new DeviceSession());
    // Only a named port is looked for; with an empty path the check is skipped.
    if (!options.backend.portPath.empty() && !link::SerialPortPresent(options.backend.portPath)) {
        err << Tr(text::PortCannotOpen, languageIndex) << options.backend.portPath << "\n";
        return nullptr;
    }
    link::BackendResult backend = commands::ChooseBackend(options.backend);
    if (!backend.api) {
        err << "altimetr-cli: " << backend.error << "\n";
        return nullptr;
    }
    session->api_ = std::move(backend.api);
    // The protocol log is the link's most detailed lines of the program's log (--log FILE alone is it).
    if (log::Logger* logger = log::Installed(); logger != nullptr && logger->ProtocolOn()) {
        session->log_ = std::make_unique<link::ProtocolLog>(*logger);
        session->log_->Note(std::string("adapter ") + link::AdapterKindName(options.backend.kind) +
                            (options.backend.portPath.empty() ? "" : ", port " + options.backend.portPath) +
                            (options.backend.simulatorProfile.empty()
                                 ? ""
                                 : ", profile " + options.backend.simulatorProfile));
    }
    session->language_ = languageIndex;
    session->flights_ = std::make_unique<FlightState>();
    session->prompts_ = std::make_unique<ConsolePrompts>(err, std::cin, assumeYes);
    // The observer is built on *prompts_, so the prompts must be made before it.
    session->observer_ = std::make_unique<ConsoleObserver>(*session->prompts_, session->language_);
    // Made last, as it is given the session's own api_, device_ and log_; log_.get() is null when
    // the protocol is not logged.
    session->adapter_ =
        std::make_unique<link::Adapter>(*session->api_, session->device_, session->log_.get());
    return session;
}

DeviceSession::~DeviceSession() {
    // adapter_ is null when Open returned early, because the unfinished session is destroyed then
    // too.
    if (adapter_) adapter_->AdapterClose();
}

} // namespace alt::cli
