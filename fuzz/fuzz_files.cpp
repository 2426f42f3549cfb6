// Any bytes as the JSON files the program reads from disk: the first byte picks the reader (a flight's
// sidecar, contest.json, the results cache, a settings file) or a name from a folder printed on a
// terminal, the rest is the file. Nothing may crash or throw, whatever reads must be written back into a
// text that reads the same, a cache entry read is well formed, and a printed name holds no byte that
// could steer the terminal.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/terminal_text.h"
#include "contest/contest_folder.h"
#include "contest/results_cache.h"
#include "core/json.h"
#include "files/flight_sidecar.h"
#include "files/settings_file.h"

namespace {

void Sidecar(std::string_view text) {
    const auto read = alt::files::ParseSidecar(text);
    if (!read) return;
    const auto again = alt::files::ParseSidecar(alt::files::SidecarText(*read));
    if (!again || again->imageSha256 != read->imageSha256 || again->temperature != read->temperature ||
        again->filtered != read->filtered || again->round != read->round || again->voided != read->voided ||
        again->voidReason != read->voidReason || again->otherKeys != read->otherKeys ||
        again->modelCode != read->modelCode || again->samplingRate != read->samplingRate ||
        again->mark != read->mark || again->markReason != read->markReason ||
        again->correction != read->correction || again->accepted != read->accepted)
        __builtin_trap();
}

void ContestFile(std::string_view text) {
    const auto name = alt::contest::ParseContestFile(std::string(text));
    if (name && alt::contest::ParseContestFile(alt::contest::ContestFileText(*name)) != name)
        __builtin_trap();
}

void Cache(std::string_view text) {
    const auto figures = alt::contest::ParseCacheText(text, "v");
    for (const auto& [digest, f] : figures) {
        const bool flight = f.problem == alt::contest::RowProblem::None;
        if (flight != f.rawMaxM.has_value() || f.apexM.has_value() != (f.confidence >= 0)) __builtin_trap();
    }
    if (alt::contest::ParseCacheText(alt::contest::CacheText("v", figures), "v") != figures) __builtin_trap();
}

// Printable UTF-8 only: no C0 or C1 control, DEL, stray byte or mark that turns the text's direction.
void PrintedName(std::string_view text) {
    const std::string shown = alt::cli::TerminalSafeField(text);
    for (std::size_t at = 0; at < shown.size();) {
        const auto byte = static_cast<uint8_t>(shown[at]);
        if (byte < 0x20 || byte == 0x7F) __builtin_trap();
        if (byte < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        if (byte < 0xC2 || byte > 0xF4 || at + length > shown.size()) __builtin_trap();
        uint32_t code = byte & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<uint8_t>(shown[at + k]);
            if ((next & 0xC0) != 0x80) __builtin_trap();
            code = (code << 6) | (next & 0x3F);
        }
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        const bool direction = code == 0x061C || code == 0x200E || code == 0x200F ||
                               (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
            (code >= 0x80 && code < 0xA0) || direction)
            __builtin_trap();
        at += length;
    }
}

void SettingsFile(std::string_view text) {
    const auto file = alt::files::DecodeSettingsFile(std::string(text));
    if (!file) return;
    const std::string written = alt::files::EncodeSettingsFile(*file);
    // Indentation may take a file just under the limit past it.
    if (written.size() <= static_cast<std::size_t>(alt::files::kMaxSettingsFileBytes) &&
        alt::files::DecodeSettingsFile(written) != file)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 5) {
    case 0:
        Sidecar(text);
        break;
    case 1:
        ContestFile(text);
        break;
    case 2:
        Cache(text);
        break;
    case 3:
        SettingsFile(text);
        break;
    default:
        PrintedName(text);
        break;
    }
    // Any value the reader takes is written as text that reads back as the same value.
    if (const auto value = alt::ParseJson(text)) {
        const auto again = alt::ParseJson(alt::DumpJson(*value));
        if (!again || *again != *value) __builtin_trap();
    }
    return 0;
}
