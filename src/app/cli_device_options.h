#pragma once
// The options every device command takes (--adapter, --port, --log, --simulator[=PROFILE]) and the
// session they open: backend, protocol log, device identity, flights, console prompts and adapter.
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/adapter_help.h"
#include "app/cli.h"
#include "app/console_prompts.h"
#include "core/device_rules.h"
#include "core/flight_state.h"
#include "core/language.h"
#include "link/adapter.h"
#include "link/backend_factory.h"
#include "link/protocol_log.h"

namespace alt::cli {

struct DeviceOptions {
    link::BackendOptions backend;
};

// Takes the device options out of `args`; on bad usage returns the problem in words.
std::optional<std::string> TakeDeviceOptions(Args& args, DeviceOptions& options);

// The help lines of the device options, for a command's --help (a literal, so that a command's
// help text can end with it).
#define ALTIMETR_DEVICE_OPTIONS_HELP                                                                         \
    ALTIMETR_ADAPTER_OPTIONS_HELP                                                                            \
    "  --simulator[=PROFILE]\n"                                                                              \
    "                 the virtual altimeter (same as --adapter sim); profiles: default, bmp180,\n"           \
    "                 bmp280, bmp388, hx, q2b, brakkor, brakkor-old, tellim-old, spikes, wild, noisy,\n"     \
    "                 long, old-flight, empty; faulty: cut-off, forgetful, garbage-settings\n"               \
    "  --log FILE     write every frame sent and every answer read, in hex with times, to FILE\n"            \
    "                 (with --log-level, the whole log goes there; link=trace is this protocol log)"
extern const char* const kDeviceOptionsHelp;

class DeviceSession {
  public:
    // Nothing, with the reason on `err`, when the backend or the log cannot be made.
    static std::unique_ptr<DeviceSession> Open(const DeviceOptions& options, Language languageIndex,
                                               bool assumeYes, std::ostream& err);
    ~DeviceSession(); // closes the adapter, as closing the main window does

    FlightState& Flights() { return *flights_; }
    DeviceIdentity& Device() { return device_; }
    Language LanguageIndex() const { return language_; }
    ConsolePrompts& Prompts() { return *prompts_; }
    ConsoleObserver& Observer() { return *observer_; }
    link::Adapter& Adapter() { return *adapter_; }
    link::FtdiApi& Api() { return *api_; }
    link::ProtocolLog* Log() { return log_.get(); } // null unless the protocol is logged

  private:
    DeviceSession() = default;

    std::unique_ptr<link::FtdiApi> api_;
    std::unique_ptr<link::ProtocolLog> log_;
    Language language_ = Language::Polish;
    DeviceIdentity device_;
    std::unique_ptr<FlightState> flights_;
    std::unique_ptr<ConsolePrompts> prompts_;
    std::unique_ptr<ConsoleObserver> observer_;
    std::unique_ptr<link::Adapter> adapter_;
};

} // namespace alt::cli
