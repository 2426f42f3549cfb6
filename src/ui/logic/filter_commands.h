#pragma once
// The two Filter buttons on the flight state: the filter on a flight's altitude series, the filtered
// curve into its main chart series, the readings dashed beside it, the estimate in its maximum field.
#include "filter/filter_flight_series.h"

namespace alt {
struct ProgramState;
}

namespace alt::ui {

// The current flight (Series1, Series5, E_MaxGl); does nothing below 32 data words.
filter::FilteredFlight B_Filtr_AltClick(ProgramState& state);
// The comparison flight (Series3, Series6, E_Max_Por); does nothing below 32 bytes. The window then
// shows both comparison curves and checks its menu item.
filter::FilteredFlight B_Filtr_porClick(ProgramState& state);

} // namespace alt::ui
