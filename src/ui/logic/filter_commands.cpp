/*
 * Each command hands a flight and the text of its temperature field to commands::FilterFlight.
 * When a result comes back, ShowFiltered copies it into two chart series and a maximum field, and
 * the time axis is labelled again; an empty result leaves the window as it was.
 */
#include "ui/logic/filter_commands.h"

#include "commands/flight_commands.h"
#include "core/format.h"
#include "ui/logic/presenter.h"

namespace alt::ui {

namespace {

void ShowFiltered(const filter::FilteredFlight& result, ChartSeries& main, ChartSeries& companion,
                  FieldView& maximum) {
    main.values = result.filtered;
    main.labels = result.labels;
    companion.values = result.unfiltered;
    // One empty label per reading keeps labels and values equally long; LabelTimeAxis writes times
    // only on Series 1 and 3.
    companion.labels.assign(result.unfiltered.size(), std::string());
    maximum.text = FormatOneDecimal(result.value);
    // Yellow marks a doubtful estimate; "not filtered" keeps the normal colour.
    maximum.yellow = result.confidence == 0;
}

} // namespace

std::optional<filter::FilteredFlight> B_Filtr_AltClick(MainWindowModel& model) {
    auto result =
        commands::FilterFlight(model.flights, commands::WhichFlight::Current, model.fields.E_TempGl.text);
    if (!result) return result;
    ChartModel& chart = model.chart;
    model.mainEstimate = result->value;
    ShowFiltered(*result, chart.Series(1), chart.Series(5), model.fields.E_MaxGl);
    chart.Invalidate();
    // Has to follow ShowFiltered, which has just replaced the labels of Series 1 with the result's
    // own.
    LabelTimeAxis(chart, model.flights, false, false);
    return result;
}

std::optional<filter::FilteredFlight> B_Filtr_porClick(MainWindowModel& model) {
    auto result =
        commands::FilterFlight(model.flights, commands::WhichFlight::Compare, model.fields.E_TempPor.text);
    if (!result) return result;
    ChartModel& chart = model.chart;
    model.compareEstimate = result->value;
    ShowFiltered(*result, chart.Series(3), chart.Series(6), model.fields.E_Max_Por);
    chart.Series(3).active = true;
    chart.Series(6).active = true;
    chart.Invalidate();
    LabelTimeAxis(chart, model.flights, false, false);
    return result;
}

} // namespace alt::ui
