#pragma once
// Where the program keeps, for this user alone, what it can always compute again: the folder the system
// names for caches (on Linux $XDG_CACHE_HOME or ~/.cache, on Windows %LOCALAPPDATA%, each with
// "Orvek/Altimetr" and, on Windows, "cache" below, as Qt's CacheLocation). ALTIMETR_CACHE_DIR, when
// set, names another folder instead (tests use it, so that they never touch a real home).
#include <optional>
#include <string>

namespace alt::platform {

inline constexpr const char* kCacheFolderVariable = "ALTIMETR_CACHE_DIR";

// The folder's name (it need not exist yet); nothing when the system names no home for this user.
std::optional<std::string> UserCacheFolder();

// The full name of an existing file or folder, links resolved where the system can, so that two ways
// of naming one folder key the same cache; the name as given when it cannot be resolved.
std::string FullPathOf(const std::string& path);

} // namespace alt::platform
