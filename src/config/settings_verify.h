#pragma once
// Reading the settings back after a write and comparing them with what the form sent, value by value
// as they are on the wire.
#include <optional>
#include <string>
#include <vector>

#include "config/settings_form.h"
#include "link/adapter.h"

namespace alt::config {

// The four settings answers ('4', 'B', 'D', '6') as they came; nothing unless each was 8 bytes.
struct SettingsAnswers {
    std::array<uint8_t, 8> identity{}, zeroing{}, timers{}, delay{};
};
std::optional<SettingsAnswers> ReadSettingsAnswers(link::Adapter& adapter);

// The control names of the written fields whose values the answers do not hold as the form's write
// sent them (the lists by their names ComboBox_ImPomiarow and ComboB_Zer).
std::vector<std::string> DifferingFields(const SettingsForm& form, const DeviceIdentity& device,
                                         const SettingsAnswers& answers);

} // namespace alt::config
