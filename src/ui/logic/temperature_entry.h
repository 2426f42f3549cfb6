#pragma once
// The two temperature fields: which keys they take, and Enter, which recomputes the flight with the
// typed temperature (a filtered flight comes back filtered).
#include <string>

#include "ui/logic/window_model.h"

namespace alt::ui {

inline constexpr char kKeyEnter = '\r';
inline constexpr char kKeyBackspace = '\b';

// A digit while the field holds fewer than 3 characters; minus, Backspace and Enter always.
bool AcceptTemperatureKey(char key, const std::string& fieldText);

enum class WhichFlight { Current, Compare };

// Enter in E_TempGl (Current) or E_TempPor (Compare); the field's text is already in the fields.
void TemperatureEnter(MainWindowModel& model, WhichFlight flight);

} // namespace alt::ui
