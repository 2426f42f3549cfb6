#pragma once
// The virtual altimeter behind the FTDI port: attached adapters with their descriptions, FT201X-like
// timing (answers arrive byte by byte at the wire's rate; a read returns at its length or its
// time-out) and switches for every fault the link must survive.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/ftdi_api.h"
#include "sim/altimeter.h"
#include "sim/clock.h"

namespace alt::sim {

enum class FaultKind {
    NoAnswer,           // the altimeter stays silent
    ShortAnswer,        // the answer loses its last byte (or keeps `at` bytes when `at` > 0)
    LongAnswer,         // one byte more than the answer
    WrongByte,          // byte `at` of the answer is changed (the last one when `at` is beyond it)
    StreamCutOff,       // only the first `at` bytes are sent, then silence
    NoEndMark,          // the answer without its closing 0xFF bytes
    UnpluggedMidStream, // after `at` bytes the adapter is gone
    LateAnswer,         // the answer starts `at` ms after the frame (100 ms when `at` is 0)
};
const char* FaultName(FaultKind kind);

struct Fault {
    FaultKind kind = FaultKind::NoAnswer;
    char letter = 0;    // the command letter it hits; 0 hits every frame
    int occurrence = 0; // 0 every time; n: only the n-th frame with that letter
    uint32_t at = 0;
};

struct WireTiming {
    int64_t microsPerByte = 87; // about 115 kbit/s
    int64_t answerLatencyMicros = 1000;
    int64_t streamLatencyMicros = 5000;
};

struct SimDevice {
    std::string description = "FT201X USB I2C";
    std::shared_ptr<Altimeter> altimeter; // none: an adapter whose altimeter never answers
    bool accessDenied = false;
    bool unplugged = false;
    int64_t unplugAtMicros = -1; // set by the unplug fault
};

class SimulatedPort : public link::FtdiApi {
  public:
    explicit SimulatedPort(std::shared_ptr<Clock> clock);

    SimDevice& AddDevice(std::shared_ptr<Altimeter> altimeter, std::string description = "FT201X USB I2C");
    SimDevice& Device(int index) { return devices_.at(static_cast<std::size_t>(index)); }
    void AddFault(const Fault& fault) { faults_.push_back(fault); }
    WireTiming& Timing() { return timing_; }

    // What the host did, for tests: "list", "open 0", "timeouts 80 30", "purge 3", "write", "read",
    // "close".
    const std::vector<std::string>& Calls() const { return calls_; }
    // Every frame written, with the index of the device it went to.
    struct WrittenFrame {
        int device;
        Frame bytes;
    };
    const std::vector<WrittenFrame>& Frames() const { return frames_; }
    void ClearRecord() {
        calls_.clear();
        frames_.clear();
    }

    link::FT_STATUS ListDevices(char** buffers, uint32_t* count, uint32_t flags) override;
    link::FT_STATUS Open(int index, link::FT_HANDLE* handle) override;
    link::FT_STATUS SetTimeouts(link::FT_HANDLE handle, uint32_t readMs, uint32_t writeMs) override;
    link::FT_STATUS Purge(link::FT_HANDLE handle, uint32_t mask) override;
    link::FT_STATUS Write(link::FT_HANDLE handle, const void* buffer, uint32_t length,
                          uint32_t* written) override;
    link::FT_STATUS Read(link::FT_HANDLE handle, void* buffer, uint32_t length, uint32_t* read) override;
    link::FT_STATUS Close(link::FT_HANDLE handle) override;
    bool LastOpenDeniedAccess() const override { return lastOpenDenied_; }

  private:
    struct Segment {
        std::vector<uint8_t> bytes;
        std::size_t consumed = 0;
        int64_t startMicros = 0; // byte k arrives at start + (k + 1) * microsPerByte
    };
    struct Connection {
        int device = -1;
        uint32_t readTimeoutMs = 0;
        uint32_t writeTimeoutMs = 0;
        std::vector<uint8_t> partialFrame;
        std::deque<Segment> incoming;
    };

    Connection* Find(link::FT_HANDLE handle);
    bool Gone(const SimDevice& device) const;
    std::vector<uint8_t> ApplyFaults(const Frame& frame, std::vector<uint8_t> answer, int64_t& startMicros,
                                     SimDevice& device);
    int64_t ArrivalOf(const Segment& s, std::size_t k) const {
        return s.startMicros + int64_t(k + 1) * timing_.microsPerByte;
    }
    std::size_t Available(const Connection& c, int64_t at) const;
    // The moment the n-th not yet read byte arrives; -1 when it never does.
    int64_t ArrivalOfNth(const Connection& c, std::size_t n) const;
    void DropArrived(Connection& c, int64_t at);

    std::shared_ptr<Clock> clock_;
    WireTiming timing_;
    std::vector<SimDevice> devices_;
    std::vector<std::unique_ptr<Connection>> open_;
    std::vector<Fault> faults_;
    std::vector<int> letterCounts_ = std::vector<int>(256, 0);
    std::vector<std::string> calls_;
    std::vector<WrittenFrame> frames_;
    std::vector<int> listed_; // device index of each listed entry
    bool lastOpenDenied_ = false;
};

} // namespace alt::sim
