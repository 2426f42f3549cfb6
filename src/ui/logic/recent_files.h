#pragma once
// The File menu's last eight flight files, newest first, remembered in the tool's settings.
#include <string>
#include <vector>

namespace alt::files {
class SettingsStore;
}

namespace alt::ui {

inline constexpr std::size_t kRecentFileCount = 8;

std::vector<std::string> RecentFiles(const files::SettingsStore& store);
// Puts `path` first (once), keeping at most eight.
void RememberRecentFile(const files::SettingsStore& store, const std::string& path);
void ForgetRecentFile(const files::SettingsStore& store, const std::string& path);

} // namespace alt::ui
