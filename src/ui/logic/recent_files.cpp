/*
 * Keeps the list of recently used flight files as one settings string, a path per line, newest
 * first. Nothing is cached: remembering and forgetting each read the list, change it and write it
 * back whole.
 */
#include "ui/logic/recent_files.h"

#include <algorithm>

#include "files/settings_store.h"

namespace alt::ui {

namespace {

constexpr const char* kRecentFiles = files::setting::kRecentFiles;

// One path per line; the rare name holding a line break is simply not remembered.
void Store(const files::SettingsStore& store, const std::vector<std::string>& paths) {
    std::string value;
    for (const auto& path : paths) {
        if (!value.empty()) value += '\n';
        value += path;
    }
    store.WriteString(kRecentFiles, value);
}

} // namespace

std::vector<std::string> RecentFiles(const files::SettingsStore& store) {
    std::vector<std::string> paths;
    const std::string value = store.ReadString(kRecentFiles);
    std::size_t start = 0;
    while (start < value.size() && paths.size() < kRecentFileCount) {
        // The last path has no line break after it, so the missing find result is cut to the
        // string's length. Empty lines are skipped: "a\n\nb" gives "a" and "b".
        const std::size_t end = std::min(value.find('\n', start), value.size());
        if (end > start) paths.push_back(value.substr(start, end - start));
        start = end + 1;
    }
    return paths;
}

void RememberRecentFile(const files::SettingsStore& store, const std::string& path) {
    // A path with a line break would come back as two entries.
    if (path.empty() || path.find('\n') != std::string::npos) return;
    std::vector<std::string> paths = RecentFiles(store);
    // Taking the path out first moves a known file to the front instead of listing it twice.
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
    paths.insert(paths.begin(), path);
    // A ninth path pushes out the oldest.
    if (paths.size() > kRecentFileCount) paths.resize(kRecentFileCount);
    Store(store, paths);
}

void ForgetRecentFile(const files::SettingsStore& store, const std::string& path) {
    std::vector<std::string> paths = RecentFiles(store);
    paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
    Store(store, paths);
}

} // namespace alt::ui
