/*
 * Chooses the cache folder from environment variables, the first usable one winning, and resolves
 * file names through realpath.
 */
#include "platform/cache_folder.h"

#include <climits>
#include <cstdlib>

namespace alt::platform {

namespace {

// An empty variable counts as unset, so the callers can look at front() without a check of their
// own.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

} // namespace

std::optional<std::string> UserCacheFolder() {
    if (auto chosen = Variable(kCacheFolderVariable)) return chosen;
    // The XDG base directory rules: a relative XDG_CACHE_HOME is to be ignored.
    if (auto xdg = Variable("XDG_CACHE_HOME"); xdg && xdg->front() == '/') return *xdg + "/Orvek/Altimetr";
    // HOME=/home/u gives /home/u/.cache/Orvek/Altimetr; a relative HOME is passed over.
    if (auto home = Variable("HOME"); home && home->front() == '/') return *home + "/.cache/Orvek/Altimetr";
    return std::nullopt;
}

std::string FullPathOf(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return path;
    return resolved;
}

} // namespace alt::platform
