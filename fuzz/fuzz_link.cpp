// Feeds random answers to the exchanges of the connection, the flight download and the reset
// through a scripted FTDI port: whatever the altimeter says, nothing may crash, hang or write past
// a buffer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "commands/device_exchanges.h"
#include "commands/flight_commands.h"
#include "core/flight_state.h"
#include "core/ftdi_description_buffers.h"
#include "link/adapter.h"
#include "link/download.h"
#include "link/exchange_observer.h"

namespace {

using namespace alt::link;

// Every read takes its length from the next input byte (at most what was asked) and its bytes from
// the input after it; the device list and the open also come from the input.
class ScriptedPort : public FtdiApi {
  public:
    ScriptedPort(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    FT_STATUS ListDevices(char** buffers, uint32_t* count, uint32_t) override {
        const uint8_t n = Next() % 9; // up to eight devices, beyond the six slots
        std::vector<std::string> descriptions;
        for (uint8_t i = 0; i < n; ++i)
            descriptions.push_back(Next() & 1 ? "FT201X USB I2C" : std::string(80, 'x'));
        FillDescriptionBuffers(buffers, descriptions);
        *count = n;
        return FT_OK;
    }
    FT_STATUS Open(int, FT_HANDLE* handle) override {
        if (Next() % 4 == 0) return FT_DEVICE_NOT_OPENED;
        *handle = &handle_;
        return FT_OK;
    }
    FT_STATUS SetTimeouts(FT_HANDLE, uint32_t, uint32_t) override { return FT_OK; }
    FT_STATUS Purge(FT_HANDLE, uint32_t) override { return FT_OK; }
    FT_STATUS Write(FT_HANDLE, const void*, uint32_t length, uint32_t* written) override {
        *written = length;
        return FT_OK;
    }
    FT_STATUS Read(FT_HANDLE, void* buffer, uint32_t length, uint32_t* read) override {
        uint32_t n = Next();
        if (n == 0xFF) n = length; // a full chunk, so that long streams are reachable
        n = std::min<uint32_t>(n, length);
        n = std::min<uint32_t>(n, static_cast<uint32_t>(size_ - pos_));
        std::copy(data_ + pos_, data_ + pos_ + n, static_cast<uint8_t*>(buffer));
        pos_ += n;
        *read = n;
        return FT_OK;
    }
    FT_STATUS Close(FT_HANDLE) override { return FT_OK; }

    uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0; }

  private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    int handle_ = 0;
};

// Answers every question from the script and never waits.
class QuietObserver : public ExchangeObserver, public alt::Notifier {
  public:
    explicit QuietObserver(ScriptedPort& port) : port_(port) {}
    alt::Answer Notify(const alt::Notice&) override {
        return port_.Next() & 1 ? alt::Answer::Ok : alt::Answer::Cancel;
    }
    void Wait(int) override {}

  private:
    ScriptedPort& port_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    ScriptedPort port(data, size);
    QuietObserver observer(port);
    alt::DeviceIdentity device;
    auto flights = std::make_unique<alt::FlightState>();
    Adapter adapter(port, device);
    // Whatever came is taken as both programs take it: decoded, captured and computed.
    // The exchanges with their outcomes told, as the programs run them.
    (void)alt::commands::TakeDownloadedFlight(*flights, alt::commands::Download(adapter, observer, observer),
                                              device.ModelCode());
    (void)alt::commands::Reset(adapter, observer);
    (void)alt::commands::TakeDownloadedFlight(*flights, alt::commands::Download(adapter, observer, observer),
                                              device.ModelCode());
    adapter.AdapterClose();
    return 0;
}
