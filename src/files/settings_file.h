#pragma once
// A backup of the altimeter's settings as a JSON file: the model, serial number and firmware it came
// from, the date, every field of the settings dialog by its control name and the two lists by their
// item index and text. The file says nothing about rules: loading it is the settings form's business.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace alt::files {

struct SettingsFileList {
    int index = -1; // the selected item, -1 none
    std::string text;
    bool operator==(const SettingsFileList&) const = default;
};

struct SettingsFile {
    std::string model; // Tellim, HX, Q2B, Brakkor
    int serial = 0;
    std::string firmware;                                    // as the dialog shows it ("V 2024.3")
    std::string date;                                        // ISO 8601, UTC
    std::vector<std::pair<std::string, std::string>> fields; // control name, text
    SettingsFileList sampling;                               // ComboBox_ImPomiarow
    SettingsFileList zeroing;                                // ComboB_Zer
    // Fields whose value the rules made up when the settings were read (the altimeter sent another):
    // control name, what was sent. Such a value is not loaded unless given again.
    std::vector<std::pair<std::string, std::string>> replaced;
    bool operator==(const SettingsFile&) const = default;
};

// A settings file is small; anything larger is not one.
inline constexpr int kMaxSettingsFileBytes = 64 * 1024;

std::string EncodeSettingsFile(const SettingsFile& file);
// Nothing when the text is not a settings file of this format (not JSON, another kind, a model or a
// field that is not a string, ...).
std::optional<SettingsFile> DecodeSettingsFile(const std::string& json);

// Written through a temporary file and a rename; false when that failed (the old file is kept).
[[nodiscard]] bool WriteSettingsFile(const std::string& path, const SettingsFile& file);
// Nothing when the file cannot be read or is no settings file.
std::optional<SettingsFile> ReadSettingsFile(const std::string& path);

// Now, as the date a file records.
std::string CurrentDate();

} // namespace alt::files
