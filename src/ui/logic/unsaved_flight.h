#pragma once
// A flight read from the altimeter exists only in memory until it is saved: closing the window, reading
// another flight, loading a file as the current flight or removing the flight ask first.
#include "ui/logic/window_model.h"

namespace alt::ui {

// True when the command may go on: nothing unsaved, or the user saved the flight or let it go.
// "Save" runs the save (its dialog may still be cancelled, which stops the command too).
bool MayReplaceDownloadedFlight(MainWindowModel& model);

} // namespace alt::ui
