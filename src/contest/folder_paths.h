#pragma once
// The names of a contest folder's own files, how a path inside the folder is made and the cleanup of
// what a killed writer left: what the folder, its contest.json and every other file of it share
// without depending on one another.
#include <string>

namespace alt::contest {

inline constexpr const char* kContestFileName = "contest.json";
inline constexpr const char* kCacheFileName = ".altimetr-cache.json";
// Locked by every program adding a flight, while it looks for the same bytes and writes them.
inline constexpr const char* kLockFileName = ".altimetr-lock";

// `folder`/`name`, without doubling a trailing '/'.
inline std::string PathInFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The folder part of a path ("." for a bare name).
inline std::string FolderOf(const std::string& path) {
#ifdef _WIN32
    // A Windows path may be written with either separator ("C:\\Zawody\\R1.alt" as a judge types it).
    const auto slash = path.find_last_of("/\\");
    if (slash == 2 && path[1] == ':') return path.substr(0, 3); // the drive's root
#else
    const auto slash = path.find_last_of('/');
#endif
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// After the folder's lock is taken: removes the temporary files a killed program left beside the
// folder's own files (flights, sidecars, contest.json, the roster, manual results, the cache, the page)
// that no live process still writes.
void RemoveLeftovers(const std::string& folder);

} // namespace alt::contest
