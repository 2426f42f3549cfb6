#pragma once
// What the user does with the chart and the "Wykresy" menu: curves shown or hidden, value marks,
// zoom and undo zoom, and clicks on the curves that undo a filter or remove a flight.
#include "ui/logic/window_model.h"

namespace alt::ui {

void Przyspieszenie1Click(MainWindowModel& model);
// Hides or shows the comparison curves; without a comparison curve it loads a comparison flight.
void Porownanie1Click(MainWindowModel& model);
void Warto1Click(MainWindowModel& model);

// Legend click: the three named curves are drawn again.
void ppp(MainWindowModel& model);
// Click on curve `oneBasedSeries` (1 .. 6).
void xxx(MainWindowModel& model, int oneBasedSeries);

// The chart was zoomed to [bottomMin, bottomMax] samples (the view has already set the range).
void Chart1Zoom(MainWindowModel& model);
// The zoom was undone.
void Chart1UndoZoom(MainWindowModel& model);

// The flight removals of a curve click, also used when a flight is dropped otherwise.
void RemoveCurrentFlight(MainWindowModel& model);
void RemoveCompareFlight(MainWindowModel& model);

} // namespace alt::ui
