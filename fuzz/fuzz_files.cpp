// Any bytes as the JSON files the program reads from disk: the first byte picks the reader (a flight's
// sidecar, contest.json, the results cache, a settings file), the rest is the file. Nothing may crash or
// throw, and whatever reads must be written back into a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
        again->modelCode != read->modelCode || again->samplingRate != read->samplingRate)
        __builtin_trap();
}

void ContestFile(std::string_view text) {
    const auto name = alt::contest::ParseContestFile(std::string(text));
    if (name && alt::contest::ParseContestFile(alt::contest::ContestFileText(*name)) != name)
        __builtin_trap();
}

void Cache(std::string_view text) {
    const auto figures = alt::contest::ParseCacheText(text, "v");
    if (alt::contest::ParseCacheText(alt::contest::CacheText("v", figures), "v") != figures) __builtin_trap();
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
    switch (data[0] % 4) {
    case 0:
        Sidecar(text);
        break;
    case 1:
        ContestFile(text);
        break;
    case 2:
        Cache(text);
        break;
    default:
        SettingsFile(text);
        break;
    }
    // Any value the reader takes is written as text that reads back as the same value.
    if (const auto value = alt::ParseJson(text)) {
        const auto again = alt::ParseJson(alt::DumpJson(*value));
        if (!again || *again != *value) __builtin_trap();
    }
    return 0;
}
