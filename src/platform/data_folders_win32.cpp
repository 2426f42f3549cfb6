/*
 * Asks the shell for the user's roaming and local data folders and hands them on as UTF-8 with '/'
 * between folders, or "" on failure.
 */
#include "platform/data_folders.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include "platform/wide_text_win32.h"

namespace alt::platform {

namespace {

// The shell allocates the path, and it is freed on failure too; CoTaskMemFree accepts null.
std::string KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::string folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) && path != nullptr) {
        folder = Utf8(path);
        for (char& c : folder)
            if (c == '\\') c = '/';
    }
    ::CoTaskMemFree(path);
    return folder;
}

} // namespace

std::string RoamingDataFolder() {
    return KnownFolder(FOLDERID_RoamingAppData);
}

std::string LocalOnlyDataFolder() {
    const std::string local = KnownFolder(FOLDERID_LocalAppData);
    return local == RoamingDataFolder() ? std::string() : local;
}

} // namespace alt::platform
