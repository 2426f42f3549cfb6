#include "files/measurement_file.h"

#include <algorithm>
#include <string>

#include "files/checked_file.h"

namespace alt::files {

std::string FileNameOnly(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ReadFileBytes(const std::string& path, int limit, std::vector<uint8_t>& bytes) {
    // Here "-" is a file of that name, not standard input.
    const std::string name = path == kStandardInput ? "./-" : path;
    return ReadInput(name, static_cast<std::size_t>(std::max(limit, 0)), bytes) == FileOutcome::Done;
}

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> data) {
    return ReplaceFile(path, data) == FileOutcome::Done;
}

int32_t PlaceFileImage(std::span<const uint8_t> bytes, std::vector<uint8_t>& image) {
    const std::size_t count = std::min(bytes.size(), static_cast<std::size_t>(kMaxMeasurementFileBytes));
    image.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count));
    // A word that starts on the file's last byte reads that byte and a zero, as it always has.
    image.push_back(0);
    return static_cast<int32_t>(count);
}

} // namespace alt::files
