#pragma once
// The two Filter buttons as the window runs them: the filter command, then the window's own marks.
#include "ui/logic/window_model.h"

namespace alt::ui {

void FilterCurrentFlight(MainWindowModel& model);
// Also shows the comparison curves again and checks "Porównanie" in the charts menu.
void FilterCompareFlight(MainWindowModel& model);

} // namespace alt::ui
