/*
 * Locates the parameter file and reads it over a block of defaults, so a missing or short file
 * still yields a complete block.
 */
#include "files/stored_parameters.h"

#include <optional>

#include "files/checked_file.h"
#include "platform/data_folders.h"
#include "platform/file_system.h"

namespace alt::files {

std::string ParameterFileUnder(const std::string& dataFolder) {
    if (dataFolder.empty()) return {};
    std::string path = dataFolder;
    // "D:\" keeps its own separator and gives "D:\Orvek/Altimetr/Altimeter.par".
    if (path.back() != '/' && path.back() != '\\') path += '/';
    return path + kParameterFolder + "/" + kParameterFileName;
}

ParameterBlock ReadParameterBlock(const std::string& path) {
    ParameterBlock block;
    const auto status = path.empty() ? std::nullopt : platform::StatusOf(path);
    if (!status || status->kind != platform::FileKind::Regular) return block;
    InputFile file(path);
    if (file.Opened() != FileOutcome::Done) return block;
    uint8_t bytes[kParameterFileSize];
    std::size_t got = 0;
    // One read may deliver fewer bytes than asked for, so reading resumes at `got` until the
    // buffer is full.
    while (got < kParameterFileSize) {
        const std::ptrdiff_t n = file.Read(bytes + got, kParameterFileSize - got);
        if (n <= 0) break; // the end, or a read error: what arrived so far stays
        got += static_cast<std::size_t>(n);
    }
    // Only the first `got` bytes are passed on; the rest of the array is uninitialised.
    block.Overlay({bytes, got});
    return block;
}

ParameterBlock ReadStoredParameters() {
    for (const std::string& folder : {platform::RoamingDataFolder(), platform::LocalOnlyDataFolder()}) {
        const std::string path = ParameterFileUnder(folder);
        const auto status = path.empty() ? std::nullopt : platform::StatusOf(path);
        // The first regular file decides: if it cannot be opened, the defaults are returned and
        // the second folder is not tried.
        if (status && status->kind == platform::FileKind::Regular) return ReadParameterBlock(path);
    }
    return {};
}

} // namespace alt::files
