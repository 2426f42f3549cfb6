#pragma once
// The connection to the altimeter: find the FT201X adapter, open it, greet the altimeter, and the
// one request helper every exchange is built on.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "core/clock.h"
#include "core/device_rules.h"
#include "core/ftdi_api.h"
#include "link/outcome.h"

namespace alt::link {

class ExchangeObserver;
class ProtocolLog;

// What the connection owns: the handle, the one command frame and the receive buffer.
struct LinkState {
    FT_HANDLE AdapterHandle = nullptr; // nullptr when closed
    // 'e', the command letter, parameters. A frame sets only the bytes it defines; the others keep
    // the previous frame's values, and all eight are always sent.
    std::array<uint8_t, 8> CommandBuffer{};
    std::vector<uint8_t> ReceiveBuffer = std::vector<uint8_t>(kReceiveBufferSize, 0);
    int32_t ReceiveCount = 0;    // bytes appended since the last request
    bool LastReadFailed = false; // the port reported an error on the last read (not a mere time-out)
};

class Adapter {
  public:
    // `device` is where the identity and firmware answers of the attached altimeter are kept. `clock`
    // measures the link's time limits (the machine's time when none is given; the virtual altimeter's
    // clock in tests).
    Adapter(FtdiApi& api, DeviceIdentity& device, ProtocolLog* log = nullptr, const Clock* clock = nullptr);

    // Afterwards the connection is open exactly when an altimeter answered the hello frame (Ok).
    // Otherwise, in phase Connect: NoAdapter when no FT201X was listed, Io when none would open
    // (accessDenied when the system refused), Timeout or Protocol when the hello was not answered right.
    Outcome AdapterEnsureOpen();
    bool AdapterWrite(FT_HANDLE handle, const uint8_t* buffer, uint32_t length);
    // Writes the frame as it stands.
    bool WriteCommand() { return AdapterWrite(link_.AdapterHandle, link_.CommandBuffer.data(), 8); }
    // One read of at most 256 bytes appended at ReceiveCount; byte 0 of ReceiveBuffer is cleared first.
    // A read the port reports as failed counts as nothing and sets LastReadFailed.
    int AdapterRead();
    bool LastReadFailed() const { return link_.LastReadFailed; }
    // What was wrong with the last answer when it was not the one expected: the port failed, nothing
    // came, or something else came.
    OutcomeKind LastAnswerFault() const {
        if (link_.LastReadFailed) return OutcomeKind::Io;
        return link_.ReceiveCount == 0 ? OutcomeKind::Timeout : OutcomeKind::Protocol;
    }
    bool AdapterClose();
    bool IsOpen() const { return link_.AdapterHandle != nullptr; }

    // The request helper: 'e' and `letter` into the frame, then `parameters` from byte 2 on (bytes
    // not given keep what the previous frame left), the answer count cleared, the frame written.
    void Send(char letter, std::initializer_list<uint8_t> parameters = {});
    // Send, then (after `waitMs`, through `observer`) one read; returns the bytes read.
    int Request(char letter, std::initializer_list<uint8_t> parameters = {});
    int Request(char letter, std::initializer_list<uint8_t> parameters, ExchangeObserver& observer,
                int waitMs);

    // Parameter bytes 2..7 of the next frame, for multi-byte values.
    std::span<uint8_t, 8> Frame() { return link_.CommandBuffer; }
    // The answers: the receive buffer from byte 0, ReceiveCount bytes of it from the last request.
    std::span<const uint8_t> Answer() const { return link_.ReceiveBuffer; }
    int32_t ReceiveCount() const { return link_.ReceiveCount; }
    const LinkState& Link() const { return link_; }
    LinkState& Link() { return link_; }

    DeviceIdentity& Device() { return device_; }
    const DeviceIdentity& Device() const { return device_; }
    FtdiApi& Api() { return api_; }
    const Clock& Time() const { return clock_; }

  private:
    OutcomeKind Hello();

    LinkState link_;
    FtdiApi& api_;
    DeviceIdentity& device_;
    ProtocolLog* log_;
    const Clock& clock_;
};

} // namespace alt::link
