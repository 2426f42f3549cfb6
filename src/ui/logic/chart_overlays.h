#pragma once
// The chart's analysis beside its curves: apex markers, the statistics panel, the two cursors and the
// placement of the comparison on the current flight's time axis, with the check items of the "Wykresy"
// menu that switch them.
#include "analysis/flight_statistics.h"
#include "ui/logic/window_model.h"

namespace alt::ui {

enum class Cursor { A, B };

// Computes the overlays of the chart model from the flights shown; run after every command.
void RefreshChartOverlays(MainWindowModel& model);

// The statistics of the flights shown (none for a flight that is not).
struct ShownStatistics {
    std::optional<analysis::FlightStatistics> current, compare;
};
ShownStatistics StatisticsOfShownFlights(const MainWindowModel& model);

// The check items read from the settings store at start.
void ReadChartOptions(MainWindowModel& model);

// Menu items: each toggles its check mark, remembers it and refreshes the chart.
void ApexMarkersClick(MainWindowModel& model);
void StatisticsClick(MainWindowModel& model);
void SampleBySampleClick(MainWindowModel& model);
void AlignLaunchesClick(MainWindowModel& model);

// Cursor A or B at time-axis position `x`; both cleared; both put at a quarter and three quarters of
// the span in view.
void SetCursor(MainWindowModel& model, Cursor cursor, double x);
void ClearCursors(MainWindowModel& model);
void SetCursorsInView(MainWindowModel& model, double viewMin, double viewMax);

} // namespace alt::ui
