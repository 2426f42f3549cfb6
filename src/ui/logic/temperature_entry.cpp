/*
 * Handles Enter in a temperature field: checks the text, recomputes that flight, shows its series
 * and filters it again if it was filtered.
 */
#include "ui/logic/temperature_entry.h"

#include "commands/flight_commands.h"
#include "core/texts.h"
#include "ui/logic/filter_buttons.h"
#include "ui/logic/presenter.h"

namespace alt::ui {

void TemperatureEnter(MainWindowModel& model, WhichFlight flight) {
    FlightState& s = model.flights;
    ChartModel& chart = model.chart;
    const bool current = flight == WhichFlight::Current;
    // With no data for the chosen flight there is nothing to recompute, and the field keeps what
    // was typed.
    if (current ? s.DataWordCount == 0 : s.CompareByteCount == 0) return;

    std::string& field = current ? model.fields.E_TempGl.text : model.fields.E_TempPor.text;
    // The check comes before any change, so a refused text leaves the flight and the chart as they
    // were.
    if (!commands::TypedTemperature(field)) {
        model.notifier.Notify(Notice::Message(text::WrongTemperature, text::CaptionProblem));
        // The field shows the temperature the values were computed with, never a refused one.
        field = std::to_string(current ? s.MainTemperature : s.CompareTemperature);
        return;
    }
    if (current) {
        chart.Series(1).Clear();
        chart.Series(2).Clear();
        chart.left.minimum = 0;
        chart.left.automatic = false;
        chart.left.automaticMaximum = false;
        chart.left.automaticMinimum = true;
        // Taken before the recompute, so the choice to filter again rests on how the flight was
        // shown until now.
        const bool wasFiltered = s.MainFiltered;
        commands::RecomputeFlight(s, flight, field);
        ShowCurrentSeries(model);
        if (wasFiltered) FilterCurrentFlight(model);
    } else {
        const bool wasFiltered = s.CompareFiltered;
        commands::RecomputeFlight(s, flight, field);
        ShowCompareSeries(model);
        if (wasFiltered) FilterCompareFlight(model);
    }
    chart.Invalidate();
}

} // namespace alt::ui
