#pragma once
// Reading the altimeter's settings into the settings form, and the settings menu entry without its window.
#include "config/settings_form.h"
#include "link/adapter.h"

namespace alt::config {

// Runs the four settings requests ('4', 'B', 'D', '6') on the open connection and fills the form;
// false as soon as an answer is not exactly 8 bytes (what was set until then stays set).
bool ReadDeviceSettings(link::Adapter& adapter, SettingsForm& form);

// Edit_Wersja from FirmwareYear and FirmwareMinor; left as it is when no version form applies.
void FormatFirmwareVersion(const ProgramState& state, SettingsForm& form);

// The settings menu entry up to showing the dialog: opens or re-validates the connection, hides the
// model groups, reads the settings (failure box and closed connection when that fails) and sets the
// title for the model. True when the dialog is to be shown.
bool PrepareSettingsDialog(link::Adapter& adapter, SettingsForm& form);

struct Point {
    int left = 0, top = 0;
    bool operator==(const Point&) const = default;
};
// Where a dialog of the given outer size goes to sit centred on the main window (halves toward zero).
Point CentredOn(const Rect& mainWindow, int dialogWidth, int dialogHeight);

} // namespace alt::config
