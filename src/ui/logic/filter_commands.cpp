#include "ui/logic/filter_commands.h"

#include "core/flight_series.h"
#include "core/format.h"
#include "core/state.h"

namespace alt::ui {

namespace {

void ShowFiltered(const filter::FilteredFlight& result, ChartSeries& main, ChartSeries& companion, FieldView& maximum) {
    main.values = result.filtered;
    main.labels = result.labels;
    companion.values = result.unfiltered;
    companion.labels.assign(result.unfiltered.size(), std::string());
    maximum.text = FormatOneDecimal(result.value);
    // Yellow marks a doubtful estimate; "not filtered" keeps the normal colour.
    maximum.yellow = result.confidence == 0;
}

} // namespace

filter::FilteredFlight B_Filtr_AltClick(ProgramState& s) {
    if (s.DataWordCount < 32) return {};
    s.MainFlight.Restore(s, &s.Fields.E_TempGl.text);
    filter::FilteredFlight result = filter::FilterFlightSeries(s.AltitudeSeries, s.SamplingRate);
    ShowFiltered(result, s.Chart.Series(1), s.Chart.Series(5), s.Fields.E_MaxGl);
    s.MainFiltered = true;
    s.Chart.Invalidate();
    LabelTimeAxis(s, false, false);
    return result;
}

filter::FilteredFlight B_Filtr_porClick(ProgramState& s) {
    if (s.CompareByteCount < 32) return {};
    s.CompareFlight.Restore(s, &s.Fields.E_TempPor.text);
    filter::FilteredFlight result = filter::FilterFlightSeries(s.CompareSeries, s.SamplingRate);
    ShowFiltered(result, s.Chart.Series(3), s.Chart.Series(6), s.Fields.E_Max_Por);
    s.CompareFiltered = true;
    s.Chart.Series(3).active = true;
    s.Chart.Series(6).active = true;
    s.Chart.Invalidate();
    LabelTimeAxis(s, false, false);
    return result;
}

} // namespace alt::ui
