#pragma once
// The two temperature fields: which keys they take, and Enter, which recomputes the flight with the
// typed temperature (a filtered flight comes back filtered).
#include <string>

#include "commands/flight_commands.h"
#include "ui/logic/window_model.h"

namespace alt::ui {

using commands::AcceptTemperatureKey;
using commands::kKeyBackspace;
using commands::kKeyEnter;
using commands::WhichFlight;

// Enter in E_TempGl (Current) or E_TempPor (Compare); the field's text is already in the fields.
void TemperatureEnter(MainWindowModel& model, WhichFlight flight);

} // namespace alt::ui
