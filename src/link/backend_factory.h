#pragma once
// Chooses the FTDI port backend: the kernel's tty driver, libftdi1, or the virtual altimeter (which
// the caller supplies, as the link does not depend on it).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/ftdi_api.h"

namespace alt::link {

enum class AdapterKind { Auto, Tty, Com, Libftdi, Sim };

// "auto", "tty" (Linux), "com" (Windows), "libftdi" (when built), "sim"; nothing for any other word,
// nor for a kind this build lacks.
std::optional<AdapterKind> ParseAdapterKind(const std::string& word);
// The words ParseAdapterKind takes, for a usage message: "auto, tty, libftdi or sim".
std::string AdapterWords();
const char* AdapterKindName(AdapterKind kind);

struct BackendOptions {
    AdapterKind kind = AdapterKind::Auto;
    std::string portPath;         // tty, com: use this serial port (pseudo-terminals too), skip enumeration
    std::string simulatorProfile; // sim: the profile name; empty means the default profile
};

// The backend, or none and why.
struct [[nodiscard]] BackendResult {
    std::unique_ptr<FtdiApi> api;
    std::string error;
};

// Makes the virtual altimeter of a profile name (empty: the default profile).
using SimulatorMaker = std::function<BackendResult(const std::string& profile)>;

// Auto: the tty backend when a /dev/ttyUSB* device exists (or a port was named), else libftdi1 when
// it sees an FTDI device, else the tty backend (which then finds nothing).
// Sim: `simulator`, or an error when none is given.
BackendResult MakeBackend(const BackendOptions& options, const SimulatorMaker& simulator);

} // namespace alt::link
