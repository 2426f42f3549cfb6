#pragma once
// Where a user's programs keep their own data. Windows has two such places: the roaming one, which
// follows the user from machine to machine (where the tool's parameter file belongs), and the local
// one; elsewhere there is one (XDG_DATA_HOME, or ~/.local/share). UTF-8 names with '/' between folders;
// "" when the system cannot tell.
#include <string>

namespace alt::platform {

std::string RoamingDataFolder();

// The local data folder where it differs from the roaming one, "" where there is only one.
std::string LocalOnlyDataFolder();

} // namespace alt::platform
