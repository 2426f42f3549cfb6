#pragma once
// The two Filter buttons as the window shows them: the filter on a flight's altitude series, the
// filtered curve into its main chart series, the readings dashed beside it, the estimate in its
// maximum field.
#include <optional>

#include "filter/filter_flight_series.h"
#include "ui/logic/window_model.h"

namespace alt::ui {

// The current flight (Series1, Series5, E_MaxGl); does nothing below 32 data words.
std::optional<filter::FilteredFlight> B_Filtr_AltClick(MainWindowModel& model);
// The comparison flight (Series3, Series6, E_Max_Por); does nothing below 32 bytes. The comparison
// curves are shown again.
std::optional<filter::FilteredFlight> B_Filtr_porClick(MainWindowModel& model);

} // namespace alt::ui
