/*
 * Builds one string from a listing of the folder, to be compared with an earlier one: names,
 * sizes, times and file identities go into it, file contents do not.
 */
#include "contest/folder_fingerprint.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "contest/contest_folder.h"
#include "platform/file_system.h"

namespace alt::contest {

namespace {

// Written by the program itself on every read or change: following them would read the folder forever.
bool IsOwnByProduct(std::string_view name) {
    return name == kCacheFileName || name == kLockFileName || name == "results.html";
}

} // namespace

std::optional<std::string> FolderFingerprint(const std::string& folder) {
    auto names = platform::FolderEntries(folder);
    if (!names) return std::nullopt;
    // Without the sort, the same files listed in another order would look like a change.
    std::sort(names->begin(), names->end());
    std::string print;
    for (const std::string& name : *names) {
        if (IsOwnByProduct(name)) continue;
        const std::string path = PathInFolder(folder, name);
        const auto status = platform::StatusOf(path);
        const auto identity = platform::IdentityOf(path);
        print += name;
        // A file name cannot hold a zero byte, so this marks its end even when the name has a
        // colon or a line break in it.
        print += '\0';
        if (status)
            print += std::to_string(status->size) + ':' +
                     std::to_string(static_cast<long long>(status->modified)) + '.' +
                     std::to_string(status->modifiedNanoseconds);
        if (identity) print += ':' + std::to_string(identity->device) + ':' + std::to_string(identity->file);
        print += '\n';
    }
    return print;
}

} // namespace alt::contest
