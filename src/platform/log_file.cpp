#include "platform/log_file.h"

#include <filesystem>
#include <fstream>

namespace alt::platform {

std::unique_ptr<std::ostream> OpenLogFile(const std::string& path) {
    // Windows opens it by its wide name, where a Polish letter stays.
    const std::filesystem::path name(std::u8string(path.begin(), path.end()));
    auto file = std::make_unique<std::ofstream>(name, std::ios::out | std::ios::trunc);
    if (!*file) return nullptr;
    return file;
}

} // namespace alt::platform
