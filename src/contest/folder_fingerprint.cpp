/*
 * Sums up a folder's entries in one string of names, sizes, times and identities, without opening
 * the files, so that two equal strings mean no difference was seen in any of these. ReadWhileStill
 * compares such strings from before and after a reading to learn whether the folder held still.
 * Each fingerprint taken adds to `looks`, two per attempt there.
 */
#include "contest/folder_fingerprint.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string_view>
#include <thread>
#include <vector>

#include "contest/contest_folder.h"
#include "platform/file_system.h"
#include "platform/folder_watch.h"

namespace alt::contest {

namespace {

// Written by the program itself on every read or change: following them would read the folder forever.
bool IsOwnByProduct(std::string_view name) {
    return name == kCacheFileName || name == kLockFileName || name == "results.html";
}

std::atomic<uint64_t> looks{0};

} // namespace

uint64_t FolderLooks() {
    return looks.load(std::memory_order_relaxed);
}

std::optional<std::string> FolderFingerprint(const std::string& folder, bool* everyChangeTold) {
    looks.fetch_add(1, std::memory_order_relaxed);
    // Set first, so that a folder that cannot be listed also reports false.
    if (everyChangeTold) *everyChangeTold = false;
    auto names = platform::FolderEntries(folder);
    if (!names) return std::nullopt;
    bool told = true;
    // The listing's order is not relied on; unsorted, an unchanged folder could give a different
    // string.
    std::sort(names->begin(), names->end());
    std::string print;
    for (const std::string& name : *names) {
        if (IsOwnByProduct(name)) continue;
        const std::string path = PathInFolder(folder, name);
        const auto status = platform::StatusOf(path);
        const auto identity = platform::IdentityOf(path);
        // One entry the watch cannot vouch for settles the answer, so the rest are not asked
        // about; the skipped by-products have no say.
        if (everyChangeTold && told) told = platform::WatchOfFolderTellsChangesOf(path);
        print += name;
        print += '\0';
        // An entry whose status cannot be read still adds its name, so its coming or going shows.
        if (status)
            print += std::to_string(status->size) + ':' +
                     std::to_string(static_cast<long long>(status->modified)) + '.' +
                     std::to_string(status->modifiedNanoseconds);
        if (identity) print += ':' + std::to_string(identity->device) + ':' + std::to_string(identity->file);
        print += '\n';
    }
    if (everyChangeTold) *everyChangeTold = told;
    return print;
}

std::optional<std::string> ReadWhileStill(const std::string& folder, const std::function<void()>& read,
                                          int attempts) {
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // The wait grows with each try: none before the first, then 20 ms, then 40 ms.
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20 * attempt));
        const auto before = FolderFingerprint(folder);
        // May run once per attempt, so the callback must replace what an earlier run gathered, not
        // add to it.
        read();
        const auto after = FolderFingerprint(folder);
        if (before && after && *before == *after) return after;
        // If only one of the two fingerprints is missing, the folder came or went during the
        // reading, and that is tried again.
        if (!before && !after) return std::nullopt; // no folder to hold still: the reading says why
    }
    return std::nullopt;
}

} // namespace alt::contest
