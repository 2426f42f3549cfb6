#pragma once
// The FTDI port through the kernel's serial driver: /dev/ttyUSB* (ftdi_sio binds the FT201X), or one
// serial device named by the user (a pseudo-terminal included).
#include <memory>
#include <string>
#include <vector>

#include "link/serial_backend.h"
#include "link/serial_port_table.h"

namespace alt::link {

using TtyDevice = SerialDevice;

// The /dev/ttyUSB* devices with the USB product strings that sysfs gives, in number order.
// `sysRoot` and `devRoot` let tests point at a fake tree.
std::vector<TtyDevice> EnumerateUsbSerialDevices(const std::string& sysRoot = "/sys/class/tty",
                                                 const std::string& devRoot = "/dev");

class TtyBackend : public SerialBackend {
  public:
    // Enumerates /dev/ttyUSB* on every ListDevices.
    TtyBackend();
    // Uses exactly this device, described as "FT201X", without enumeration.
    explicit TtyBackend(std::string portPath);
    ~TtyBackend() override;

    FT_STATUS ListDevices(char** buffers, uint32_t* count, uint32_t flags) override;
    FT_STATUS Open(int index, FT_HANDLE* handle) override;
    FT_STATUS SetTimeouts(FT_HANDLE handle, uint32_t readMs, uint32_t writeMs) override;
    FT_STATUS Purge(FT_HANDLE handle, uint32_t mask) override;
    FT_STATUS Write(FT_HANDLE handle, const void* buffer, uint32_t length, uint32_t* written) override;
    FT_STATUS Read(FT_HANDLE handle, void* buffer, uint32_t length, uint32_t* read) override;
    FT_STATUS Close(FT_HANDLE handle) override;
    bool LastOpenDeniedAccess() const override { return lastOpenDenied_; }

    const std::vector<SerialDevice>& Listed() const override { return ports_.Listed(); }

  private:
    struct Port;
    Port* Find(FT_HANDLE handle) const { return ports_.Find(handle); }

    std::string fixedPort_;
    SerialPortTable<Port> ports_;
    bool lastOpenDenied_ = false;
};

} // namespace alt::link
