#pragma once
// The system's own serial ports, as the driver of the FT201X presents them: /dev/ttyUSB* on Linux
// (the kernel's tty driver), COM ports on Windows. One implementation per system.
#include <memory>
#include <string>
#include <vector>

#include "core/ftdi_api.h"

namespace alt::link {

enum class AdapterKind;

struct SerialDevice {
    std::string path;        // /dev/ttyUSB0, COM5
    std::string description; // USB product string, empty when the system gives none
};

// A backend on the system's serial ports, which tells what it listed.
class SerialBackend : public FtdiApi {
  public:
    // The devices of the last ListDevices, in its order.
    virtual const std::vector<SerialDevice>& Listed() const = 0;
};

// The adapter word that names the system's serial ports: tty on Linux, com on Windows.
AdapterKind SystemSerialAdapter();

// Every port the system lists when `port` is empty; else exactly that one, described as "FT201X".
std::unique_ptr<SerialBackend> MakeSerialBackend(const std::string& port);

// Whether the port a user named is there at all (a device file; a COM name the system knows).
bool SerialPortPresent(const std::string& port);

// Whether this build has the libftdi1 backend.
bool LibftdiBackendBuilt();

} // namespace alt::link
