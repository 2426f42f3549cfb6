#pragma once
// The commands that talk to an altimeter or to the maker's web site (read, list, reset, settings,
// setup-default, check-update) live in a module beside the program, altimetr-cli-device.so (.dll), so that
// the libraries only they need (Qt, libcurl, libftdi1 and libusb) are loaded only when one of them runs.
// serve lives there too: its web server library brings OpenSSL, zlib and Brotli with it.
#include <cstddef>
#include <iosfwd>

#include "app/cli.h"
#include "core/log.h"

namespace alt::cli {

// The module's file name; the build gives it (altimetr-cli-device.so, altimetr-cli-device.dll).
inline constexpr const char* kDeviceModuleName = ALTIMETR_DEVICE_MODULE_FILE;
inline constexpr const char* kDeviceModuleEntry = "altimetr_cli_device_commands";
// Changes whenever Command, Args or the entry's signature changes, so that a module of another build is
// refused instead of called wrongly.
inline constexpr int kDeviceModuleInterface = 2;

// The module's exported entry: its commands, or nothing when `interfaceVersion` is not its own. The
// module writes its log lines through `logger`, the program's (null: off).
using DeviceCommandsEntry = const Command* (*)(int interfaceVersion, std::size_t* count, log::Logger* logger);

// Loads the module (once) and registers its commands beside the program's own. False, with the reason
// on `err` when it is given, when the module is missing or of another build.
bool LoadDeviceCommands(std::ostream* err);

} // namespace alt::cli
