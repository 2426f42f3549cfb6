#include "platform/data_folders.h"

#include <cstdlib>

namespace alt::platform {

std::string RoamingDataFolder() {
    // As the XDG base directories have it: an absolute XDG_DATA_HOME, else ~/.local/share.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return data;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return {};
    std::string folder = home;
    if (folder.back() != '/') folder += '/';
    return folder + ".local/share";
}

std::string LocalOnlyDataFolder() {
    return {};
}

} // namespace alt::platform
