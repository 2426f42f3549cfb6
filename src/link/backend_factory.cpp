/*
 * Turns an adapter word into a kind and a kind into a working backend. BuiltKinds is the single
 * list behind both ParseAdapterKind and AdapterWords, so the words accepted and the words shown to
 * the user agree. MakeBackend either creates the requested backend or leaves an error text; for
 * Auto it uses Probe to choose between the serial and the libftdi route.
 */
#include "link/backend_factory.h"

#include <array>
#include <cstring>
#include <vector>

#include "link/libftdi_backend.h"
#include "link/serial_backend.h"

namespace alt::link {

namespace {
// The kinds of this build, in the order a usage message names them.
std::vector<AdapterKind> BuiltKinds() {
    // Only the system's own serial kind is listed, so tty and com are never both accepted.
    std::vector<AdapterKind> kinds{AdapterKind::Auto, SystemSerialAdapter()};
    if (LibftdiBackendBuilt()) kinds.push_back(AdapterKind::Libftdi);
    kinds.push_back(AdapterKind::Sim);
    return kinds;
}
} // namespace

// The match is exact and case-sensitive. A kind that exists but is not in this build, such as
// libftdi, gives nullopt just like an unknown word.
std::optional<AdapterKind> ParseAdapterKind(const std::string& word) {
    for (AdapterKind kind : BuiltKinds()) {
        if (word == AdapterKindName(kind)) return kind;
    }
    return std::nullopt;
}

std::string AdapterWords() {
    const std::vector<AdapterKind> kinds = BuiltKinds();
    std::string words;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // The last word is joined differently: three kinds read "auto, tty or sim".
        if (i > 0) words += i + 1 == kinds.size() ? " or " : ", ";
        words += AdapterKindName(kinds[i]);
    }
    return words;
}

const char* AdapterKindName(AdapterKind kind) {
    switch (kind) {
    case AdapterKind::Auto:
        return "auto";
    case AdapterKind::Tty:
        return "tty";
    case AdapterKind::Com:
        return "com";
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
    // The pointers collected below refer into this vector, so it must not be resized once they are
    // taken.
    std::vector<std::array<char, kDescriptionBufferSize>> descriptions(kProbeRoom);
    std::vector<char*> pointers;
    for (auto& d : descriptions)
        pointers.push_back(d.data());
    pointers.push_back(nullptr);
    uint32_t count = 0;
    // A failed listing ranks the same as an empty one.
    if (api.ListDevices(pointers.data(), &count, FT_LIST_ALL | FT_OPEN_BY_DESCRIPTION) != FT_OK || count == 0)
        return 0;
    // The count can be larger than the room provided, so the index is bounded by both.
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
    case AdapterKind::Com:
        // The enum knows both serial kinds, but only the system's own one can be built; the other
        // gets an error text.
        if (options.kind != SystemSerialAdapter()) {
            result.error = std::string("no ") + AdapterKindName(options.kind) + " adapter in this program";
            return result;
        }
        result.api = MakeSerialBackend(options.portPath);
        return result;
    case AdapterKind::Libftdi:
        result.api = MakeLibftdiBackend();
        if (!result.api) result.error = "no libftdi adapter in this program";
        return result;
    case AdapterKind::Auto: {
        // A given path settles the choice: it goes to the serial backend without any probing.
        if (!options.portPath.empty()) {
            result.api = MakeSerialBackend(options.portPath);
            return result;
        }
        // The system's driver first; libftdi1 when only it sees the adapter (no ftdi_sio, or unbound).
        auto serial = MakeSerialBackend({});
        const int viaSerial = Probe(*serial);
        // When the serial route already sees an FT201X, the USB side is not even created.
        auto usb = viaSerial != 2 ? MakeLibftdiBackend() : nullptr;
        // libftdi has to rank strictly higher: serial 1 against USB 2 picks USB, while a tie stays
        // with serial.
        if (usb && Probe(*usb) > viaSerial) {
            result.api = std::move(usb);
            return result;
        }
        // Serial is also the result when neither route found a device, so the absence shows up
        // only when the caller lists devices.
        result.api = std::move(serial);
        return result;
    }
    }
    return result;
}

} // namespace alt::link
