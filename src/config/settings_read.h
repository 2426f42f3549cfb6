#pragma once
// Reading the altimeter's settings into the settings form, and the settings menu entry without its window.
#include "config/settings_form.h"
#include "link/adapter.h"

namespace alt::config {

// Runs the four settings requests ('4', 'B', 'D', '6') on the open connection, keeps the identity
// and firmware in the adapter's device identity and fills the form; stops as soon as an answer is
// not exactly 8 bytes, with what came instead (what was set until then stays set).
[[nodiscard]] link::Outcome ReadDeviceSettings(link::Adapter& adapter, SettingsForm& form);

// Edit_Wersja from the firmware bytes; left as it is when no version form applies.
void FormatFirmwareVersion(const DeviceIdentity& device, SettingsForm& form);

// The settings menu entry up to showing the dialog: opens or re-validates the connection, reads the
// settings (the connection closed when that fails) and sets the title for the model. Ok when the
// dialog is to be shown; nothing is told.
[[nodiscard]] link::Outcome PrepareSettingsDialog(link::Adapter& adapter, SettingsForm& form);

} // namespace alt::config
