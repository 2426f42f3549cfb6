#pragma once
// The connection to the altimeter: find the FT201X adapter, open it, greet the altimeter, and the
// write / read / close primitives every exchange is built on.
#include <cstdint>

#include "core/prompts.h"
#include "core/state.h"
#include "core/ftdi_api.h"

namespace alt::link {

class ProtocolLog;

class Adapter {
public:
    Adapter(ProgramState& state, FtdiApi& api, Prompts& prompts, ProtocolLog* log = nullptr);

    // Afterwards state.AdapterHandle is set exactly when an altimeter answered the hello frame;
    // otherwise the failure box has been shown.
    void AdapterEnsureOpen();
    bool AdapterWrite(FT_HANDLE handle, const uint8_t* buffer, uint32_t length);
    bool WriteCommand() { return AdapterWrite(state_.AdapterHandle, state_.CommandBuffer.data(), 8); }
    // One read of at most 256 bytes appended at ReceiveCount; byte 0 of ReceiveBuffer is cleared first.
    int AdapterRead();
    bool AdapterClose();
    bool IsOpen() const { return state_.AdapterHandle != nullptr; }

    ProgramState& State() { return state_; }
    Prompts& UserPrompts() { return prompts_; }
    FtdiApi& Api() { return api_; }

private:
    bool Hello();

    ProgramState& state_;
    FtdiApi& api_;
    Prompts& prompts_;
    ProtocolLog* log_;
};

} // namespace alt::link
