#pragma once
// Backing up the altimeter's settings into a file and filling the settings form from one. Loading goes
// through the form's field rules exactly as typing and leaving the fields would, so an old or edited
// file cannot put in what the dialog would refuse; nothing reaches the altimeter until the user saves.
#include <string>
#include <vector>

#include "config/settings_form.h"
#include "files/settings_file.h"

namespace alt::commands {

// The form as a settings file, dated now; the read's replacements still in the fields are marked.
files::SettingsFile SettingsFileOf(const config::SettingsForm& form);

// Writes the form's settings to `path` (atomically); a failure is told through the form's notifier.
[[nodiscard]] bool SaveSettingsFile(const std::string& path, config::SettingsForm& form);

enum class [[nodiscard]] SettingsFileLoad{
    Loaded,     // the fields and lists hold the file's values as the rules let them in
    Unreadable, // no settings file there; told, the form unchanged
    OtherModel, // the file is of another model; told, the form unchanged
};
// A value the file marks as made up by the rules is not loaded, and told; nor is a list item the list
// does not have. Fields and lists named in `givenAgain` are left alone: the caller puts its own values.
SettingsFileLoad LoadSettingsFile(const std::string& path, config::SettingsForm& form);
// The same with the file already read.
SettingsFileLoad ApplySettingsFile(const files::SettingsFile& file, config::SettingsForm& form,
                                   const std::vector<std::string>& givenAgain = {});

} // namespace alt::commands
