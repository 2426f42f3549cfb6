#pragma once
// The FTDI port through Windows' COM ports: the driver Windows installs for the FT201X makes it one.
// Lists the ports with the USB product string where the system knows it, or opens one named port.
#include <memory>
#include <string>
#include <vector>

#include "link/serial_backend.h"
#include "link/serial_port_table.h"

namespace alt::link {

// The COM ports the system knows, in number order: from the device manager (with the USB product
// string) and from the registry's serial map (Wine's mapped ports among them, without description).
std::vector<SerialDevice> EnumerateComPorts();

class ComBackend : public SerialBackend {
  public:
    // Enumerates the COM ports on every ListDevices.
    ComBackend();
    // Uses exactly this port (COM5, or \\.\COM5), described as "FT201X", without enumeration.
    explicit ComBackend(std::string port);
    ~ComBackend() override;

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
