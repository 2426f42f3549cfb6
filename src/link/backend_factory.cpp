#include "link/backend_factory.h"

#include <array>
#include <cstring>
#include <vector>

#include "link/libftdi_backend.h"
#include "link/tty_backend.h"

namespace alt::link {

std::optional<AdapterKind> ParseAdapterKind(const std::string& word) {
    if (word == "auto") return AdapterKind::Auto;
    if (word == "tty") return AdapterKind::Tty;
    if (word == "libftdi") return AdapterKind::Libftdi;
    if (word == "sim") return AdapterKind::Sim;
    return std::nullopt;
}

const char* AdapterKindName(AdapterKind kind) {
    switch (kind) {
    case AdapterKind::Auto:
        return "auto";
    case AdapterKind::Tty:
        return "tty";
    case AdapterKind::Libftdi:
        return "libftdi";
    case AdapterKind::Sim:
        return "sim";
    }
    return "?";
}

namespace {
constexpr int kProbeRoom = 16;

// 0: no device; 1: devices, none an altimeter adapter; 2: an FT201X among them.
int Probe(FtdiApi& api) {
    std::vector<std::array<char, kDescriptionBufferSize>> descriptions(kProbeRoom);
    std::vector<char*> pointers;
    for (auto& d : descriptions)
        pointers.push_back(d.data());
    pointers.push_back(nullptr);
    uint32_t count = 0;
    if (api.ListDevices(pointers.data(), &count, FT_LIST_ALL | FT_OPEN_BY_DESCRIPTION) != FT_OK || count == 0)
        return 0;
    for (uint32_t i = 0; i < count && i < kProbeRoom; ++i) {
        if (std::strstr(descriptions[i].data(), "FT201X")) return 2;
    }
    return 1;
}
} // namespace

BackendResult MakeBackend(const BackendOptions& options, const SimulatorMaker& simulator) {
    BackendResult result;
    switch (options.kind) {
    case AdapterKind::Sim:
        if (simulator) return simulator(options.simulatorProfile);
        result.error = "no virtual altimeter in this program";
        return result;
    case AdapterKind::Tty:
        if (!options.portPath.empty()) {
            result.api = std::make_unique<TtyBackend>(options.portPath);
        } else {
            result.api = std::make_unique<TtyBackend>();
        }
        return result;
    case AdapterKind::Libftdi:
        result.api = MakeLibftdiBackend();
        return result;
    case AdapterKind::Auto: {
        if (!options.portPath.empty()) {
            result.api = std::make_unique<TtyBackend>(options.portPath);
            return result;
        }
        // The kernel's driver first; libftdi1 when only it sees the adapter (no ftdi_sio, or unbound).
        auto tty = std::make_unique<TtyBackend>();
        const int viaTty = Probe(*tty);
        if (viaTty != 2) {
            auto usb = MakeLibftdiBackend();
            if (Probe(*usb) > viaTty) {
                result.api = std::move(usb);
                return result;
            }
        }
        result.api = std::move(tty);
        return result;
    }
    }
    return result;
}

} // namespace alt::link
