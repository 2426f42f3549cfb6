#pragma once
// Chooses the FTDI port backend: the kernel's tty driver, libftdi1, or the virtual altimeter.
#include <memory>
#include <optional>
#include <string>

#include "core/ftdi_api.h"

namespace alt::link {

enum class AdapterKind { Auto, Tty, Libftdi, Sim };

// "auto", "tty", "libftdi", "sim"; nothing for any other word.
std::optional<AdapterKind> ParseAdapterKind(const std::string& word);
const char* AdapterKindName(AdapterKind kind);

struct BackendOptions {
    AdapterKind kind = AdapterKind::Auto;
    std::string portPath;         // tty: use this serial device (pseudo-terminals too), skip enumeration
    std::string simulatorProfile; // sim: the profile name; empty means the default profile
};

// The backend, or nothing with `error` (a text in the user's language) set.
// Auto: the tty backend when a /dev/ttyUSB* device exists (or a port was named), else libftdi1 when
// it is built in and sees an FTDI device, else the tty backend (which then finds nothing).
std::unique_ptr<FtdiApi> MakeBackend(const BackendOptions& options, int languageIndex, std::string& error);

} // namespace alt::link
