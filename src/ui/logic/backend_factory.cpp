/*
 * Turns a backend choice into a port object. Sim, Tty and Libftdi lead straight to their own
 * backend, while Auto scores the tty and libftdi backends with Probe and keeps the better one. A
 * null result means that no backend could be made; `error` is written on the failures of the Sim
 * and Libftdi cases.
 */
#include "ui/logic/backend_factory.h"

#include <array>
#include <cstring>
#include <vector>

#include "core/texts.h"
#include "link/libftdi_backend.h"
#include "link/tty_backend.h"
#include "sim/profiles.h"
#include "sim/sim_port.h"

namespace alt::link {

// The match is exact and case-sensitive: "tty" is accepted, "TTY" gives nothing.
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
    // The buffers start zero-filled, so one that is left unwritten reads as an empty string. The
    // pointer list has 17 entries: 16 buffers and the null that ends it.
    std::vector<std::array<char, kDescriptionBufferSize>> descriptions(kProbeRoom);
    std::vector<char*> pointers;
    for (auto& d : descriptions)
        pointers.push_back(d.data());
    pointers.push_back(nullptr);
    uint32_t count = 0;
    if (api.ListDevices(pointers.data(), &count, FT_LIST_ALL | FT_OPEN_BY_DESCRIPTION) != FT_OK || count == 0)
        return 0;
    // `count` may exceed the room: with 20 devices, just the first 16 descriptions are read.
    for (uint32_t i = 0; i < count && i < kProbeRoom; ++i) {
        if (std::strstr(descriptions[i].data(), "FT201X")) return 2;
    }
    return 1;
}
} // namespace

std::unique_ptr<FtdiApi> MakeBackend(const BackendOptions& options, int languageIndex, std::string& error) {
    switch (options.kind) {
    case AdapterKind::Sim: {
        const std::string name =
            options.simulatorProfile.empty() ? sim::kDefaultProfile : options.simulatorProfile;
        auto profile = sim::FindProfile(name);
        if (!profile) {
            error = "unknown simulator profile '" + name + "'";
            return nullptr;
        }
        return sim::MakeSimulatorPort(*profile);
    }
    case AdapterKind::Tty:
        if (!options.portPath.empty()) return std::make_unique<TtyBackend>(options.portPath);
        return std::make_unique<TtyBackend>();
    case AdapterKind::Libftdi: {
        auto backend = MakeLibftdiBackend();
        if (!backend) error = Tr(text::LibftdiNotBuilt, languageIndex);
        return backend;
    }
    case AdapterKind::Auto: {
        // A named port is taken as it is, without probing.
        if (!options.portPath.empty()) return std::make_unique<TtyBackend>(options.portPath);
        // The kernel's driver first; libftdi1 when only it sees the adapter (no ftdi_sio, or unbound).
        auto tty = std::make_unique<TtyBackend>();
        const int viaTty = Probe(*tty);
        if (viaTty == 2) return tty;
        auto usb = MakeLibftdiBackend();
        // Strictly greater, so a tie keeps the tty backend: tty 1 and libftdi 2 choose libftdi, 1
        // and 1 choose tty, and 0 and 1 choose libftdi.
        if (usb && Probe(*usb) > viaTty) return usb;
        return tty;
    }
    }
    return nullptr;
}

} // namespace alt::link
