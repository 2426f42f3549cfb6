#pragma once
// Reading the altimeter's settings into the settings form, and the settings menu entry without its window.
#include "config/settings_form.h"
#include "link/adapter.h"

namespace alt::config {

// Runs the four settings requests ('4', 'B', 'D', '6') on the open connection, keeps the identity
// and firmware in the adapter's device identity and fills the form; false as soon as an answer is
// not exactly 8 bytes (what was set until then stays set).
[[nodiscard]] bool ReadDeviceSettings(link::Adapter& adapter, SettingsForm& form);

// Edit_Wersja from the firmware bytes; left as it is when no version form applies.
void FormatFirmwareVersion(const DeviceIdentity& device, SettingsForm& form);

// The settings menu entry up to showing the dialog: opens or re-validates the connection, hides the
// model groups, reads the settings (failure told and connection closed when that fails) and sets the
// title for the model. True when the dialog is to be shown.
[[nodiscard]] bool PrepareSettingsDialog(link::Adapter& adapter, SettingsForm& form);

struct Point {
    int left = 0, top = 0;
    bool operator==(const Point&) const = default;
};
// Where a dialog of the given outer size goes to sit centred on the main window (halves toward zero).
Point CentredOn(const Rect& mainWindow, int dialogWidth, int dialogHeight);

} // namespace alt::config
