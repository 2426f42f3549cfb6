// altimetr-cli list: the FTDI devices the chosen backend sees, with their descriptions.
#include <array>
#include <cstring>
#include <ostream>
#include <vector>

#include "app/cli.h"
#include "app/cli_device_options.h"
#include "core/json.h"
#include "link/protocol_log.h"
#include "link/serial_backend.h"

namespace alt::cli {
namespace {

// Asks the opened backend for its device descriptions and prints them by index, as lines or as one
// JSON array. The fixed buffers are filled by one ListDevices call, and the protocol log, when
// there is one, gets the same findings before anything is printed. Results go to standard output
// and remarks to the error stream, so the JSON stays parseable.
int RunList(Args& args, std::ostream& out, std::ostream& err);

const Command kList{
    "list",
    "list [--json] [--adapter " ALTIMETR_ADAPTER_WORDS "] [--port PATH] [--log FILE] [--simulator[=PROFILE]]",
    "Lists the FTDI devices with their descriptions. The read, reset and settings commands try, in\n"
    "this order, the devices whose description contains FT201X.\n\n"
    "  --json         one JSON array of {index, description, "
    "altimeter_adapter, path (" ALTIMETR_SERIAL_ADAPTER " only)}\n" ALTIMETR_DEVICE_OPTIONS_HELP,
    RunList};
const Registrar kRegisterList(kList);

// More room than the connection's six descriptions: the listing shows every device.
constexpr int kListRoom = 32;

int RunList(Args& args, std::ostream& out, std::ostream& err) {
    const bool json = args.Flag("--json");
    DeviceOptions options;
    if (auto problem = TakeDeviceOptions(args, options)) return UsageError(kList, *problem, err);
    if (auto problem = args.UsageProblem()) return UsageError(kList, *problem, err);
    if (!args.Rest().empty()) return UsageError(kList, "no arguments expected", err);

    // The same session as the other device commands, so that --log records what the listing found.
    const std::unique_ptr<DeviceSession> session =
        DeviceSession::Open(options, args.LanguageIndex(), true, err);
    if (!session) return kExitFailure;
    link::FtdiApi& api = session->Api();
    // The buffers start zeroed, so one that is not filled reads as an empty description. The
    // vector must not grow after this, because the pointers taken next point into it.
    std::vector<std::array<char, link::kDescriptionBufferSize>> descriptions(kListRoom);
    std::vector<char*> pointers;
    for (auto& d : descriptions)
        pointers.push_back(d.data());
    // FT_LIST_ALL expects an array of buffer pointers closed by a null one, here 32 buffers and
    // the null.
    pointers.push_back(nullptr);
    uint32_t count = 0;
    if (api.ListDevices(pointers.data(), &count, link::FT_LIST_ALL | link::FT_OPEN_BY_DESCRIPTION) !=
        link::FT_OK) {
        err << "altimetr-cli: the device list could not be read\n";
        return kExitFailure;
    }
    // The count can exceed the room. With 40 devices, 32 are shown and the last line reports 8
    // more; without this limit the loops would read past the buffers.
    const uint32_t shown = std::min<uint32_t>(count, kListRoom);
    // Null for a backend of another kind, which then yields no paths.
    const auto* tty = dynamic_cast<const link::SerialBackend*>(&api);
    // Pairs a path with a description by position alone. An index beyond the backend's own list
    // gives an empty string, which the callers take as "no path".
    auto pathOf = [&](uint32_t i) -> std::string {
        if (!tty || i >= tty->Listed().size()) return {};
        return tty->Listed()[i].path;
    };
    if (link::ProtocolLog* log = session->Log()) {
        log->Note("list: " + std::to_string(count) + " device(s)");
        for (uint32_t i = 0; i < shown; ++i)
            log->Note("device " + std::to_string(i) + ": " + descriptions[i].data() +
                      (pathOf(i).empty() ? "" : "  " + pathOf(i)));
    }
    Json devices = Json::array();
    for (uint32_t i = 0; i < shown; ++i) {
        const char* description = descriptions[i].data();
        const bool adapter = std::strstr(description, "FT201X") != nullptr;
        if (json) {
            Json device = {{"index", i}, {"description", description}, {"altimeter_adapter", adapter}};
            // The key is left out, not set to an empty string, when there is no path.
            if (!pathOf(i).empty()) device["path"] = pathOf(i);
            devices.push_back(std::move(device));
        } else {
            out << i << "  " << (*description ? description : "(no description)")
                << (adapter ? "  [FT201X]" : "");
            if (!pathOf(i).empty()) out << "  " << pathOf(i);
            out << "\n";
        }
    }
    // Without devices this prints an empty array, so a script gets valid JSON; the "no FTDI
    // devices found" remark belongs to the text form, and the exit status is 0 in both.
    if (json) out << DumpJson(devices) << "\n";
    if (!json && count == 0) err << "no FTDI devices found\n";
    if (count > shown) err << (count - shown) << " more device(s) not shown\n";
    return kExitOk;
}

} // namespace
} // namespace alt::cli
