/*
 * Carries out chart and menu actions by changing the model, without drawing anything. The curves,
 * the menu ticks and the flight data must agree, so a command updates them together and bumps the
 * chart's revision to have it redrawn. A curve click goes through xxx, which hides, unfilters or
 * removes depending on the curve and the flight's state. The zoom handlers expect the bottom axis
 * to hold its new range already.
 */
#include "ui/logic/chart_commands.h"

#include <cmath>

#include "commands/flight_commands.h"
#include "core/texts.h"
#include "ui/logic/file_commands.h"
#include "ui/logic/presenter.h"
#include "ui/logic/unsaved_flight.h"

namespace alt::ui {

namespace {

void ClearField(FieldView& field) {
    field.text.clear();
    field.yellow = false;
}

int TruncatedSamples(double axisValue) {
    // Axis values far outside any series still give a sane span.
    if (!(std::abs(axisValue) < 2.0e9)) return axisValue < 0 ? -2000000000 : 2000000000;
    return static_cast<int>(axisValue);
}

} // namespace

void Przyspieszenie1Click(MainWindowModel& model) {
    // Any non-zero value counts as shown, and the setting is written back as 0 or 1. The menu tick
    // and Series 2 follow it.
    model.params.AccelerationShown = model.params.AccelerationShown != 0 ? 0 : 1;
    const bool shown = model.params.AccelerationShown != 0;
    model.menu.Przyspieszenie1 = shown;
    model.chart.Series(2).active = shown;
    model.chart.Invalidate();
}

void Porownanie1Click(MainWindowModel& model) {
    ChartModel& chart = model.chart;
    // Hiding keeps the points, so the next call finds Series 3 filled and shows it again without
    // loading.
    if (model.menu.Porownanie1) {
        model.menu.Porownanie1 = false;
        chart.Series(3).active = false;
        chart.Series(6).active = false;
    } else if (chart.Series(3).Count() > 0) {
        model.menu.Porownanie1 = true;
        chart.Series(3).active = true;
        chart.Series(6).active = true;
    } else {
        B_PorownanieClick(model);
    }
    chart.Invalidate();
}

void Warto1Click(MainWindowModel& model) {
    model.menu.Warto1 = !model.menu.Warto1;
    model.chart.Series(1).marksVisible = model.menu.Warto1;
    model.chart.Series(3).marksVisible = model.menu.Warto1;
    model.chart.Invalidate();
}

void ppp(MainWindowModel& model) {
    model.chart.Invalidate();
}

// The series and the stored flight are emptied before LabelTimeAxis runs, because it takes the
// flights as input and must not label the axis for a flight that is gone.
void RemoveCompareFlight(MainWindowModel& model) {
    model.chart.Series(3).Clear();
    model.chart.Series(6).Clear();
    commands::ForgetCompareFlight(model.flights);
    model.menu.Porownanie1 = false;
    MainWindowFields& f = model.fields;
    ClearField(f.E_Max_Por);
    ClearField(f.E_Min_Por);
    ClearField(f.E_probkPor);
    ClearField(f.E_TempPor);
    f.E_TempPor.readOnly = true;
    ClearField(f.E_Zaw_Por);
    ClearField(f.E_NrS_Por);
    f.GroupB_PorCaption = text::FileGroup.Pick(model.LanguageIndex);
    LabelTimeAxis(model.chart, model.flights, false, false);
    model.chart.Invalidate();
}

// Removes without asking and leaves unsavedDownload alone. A caller that drops an unsaved download
// has to ask first and clear the flag afterwards, as xxx does for curve 1.
void RemoveCurrentFlight(MainWindowModel& model) {
    model.chart.Series(1).Clear();
    model.chart.Series(5).Clear();
    model.chart.Series(2).Clear();
    commands::ForgetCurrentFlight(model.flights);
    model.currentFile.clear();
    MainWindowFields& f = model.fields;
    ClearField(f.E_MaxGl);
    ClearField(f.EMinimum);
    ClearField(f.E_TempGl);
    f.E_TempGl.readOnly = true;
    ClearField(f.E_probkGl);
    ClearField(f.E_NrZawodnika);
    ClearField(f.E_NrSeryjny);
    f.GroupB_AltCaption = text::AltimeterGroup.Pick(model.LanguageIndex);
    model.chart.Invalidate();
}

void xxx(MainWindowModel& model, int oneBasedSeries) {
    FlightState& s = model.flights;
    ChartModel& chart = model.chart;
    switch (oneBasedSeries) {
    case 2:
        // Przyspieszenie1Click is a toggle, so the guard keeps a click from switching the curve
        // on. The points stay.
        if (model.params.AccelerationShown != 0) Przyspieszenie1Click(model);
        break;
    case 5:
    case 6:
        // Here the points themselves are deleted, unlike the acceleration curve above, which is
        // merely hidden.
        chart.Series(oneBasedSeries).Clear();
        chart.Invalidate();
        break;
    case 3:
        // While the flight is filtered, a click recomputes it with the temperature in its field
        // and draws it again; otherwise the click removes the flight.
        if (s.CompareFiltered) {
            commands::RecomputeFlight(s, commands::WhichFlight::Compare, model.fields.E_TempPor.text);
            ShowCompareSeries(model);
        } else {
            RemoveCompareFlight(model);
        }
        break;
    case 1:
        if (s.MainFiltered) {
            chart.Series(1).Clear();
            chart.Series(2).Clear();
            commands::RecomputeFlight(s, commands::WhichFlight::Current, model.fields.E_TempGl.text);
            // Undoing the filter keeps the flight, so the question about an unsaved download is
            // asked just for a removal.
            ShowCurrentSeries(model);
        } else if (MayReplaceDownloadedFlight(model)) {
            RemoveCurrentFlight(model);
            model.unsavedDownload = false;
        }
        break;
    default:
        break;
    }
}

void Chart1Zoom(MainWindowModel& model) {
    ChartAxis& bottom = model.chart.bottom;
    const uint32_t rate = model.flights.Work.SamplingRate;
    // The difference is taken in long long, because the two limits can lie 4000000000 apart, more
    // than an int holds.
    const long long span =
        static_cast<long long>(TruncatedSamples(bottom.maximum)) - TruncatedSamples(bottom.minimum);
    // From 120.7 to 180.2 the span is 180 - 120 = 60; with a rate of 100 that gives 100 / 10 - 1 =
    // 9 minor ticks. The test on `rate` also keeps the unsigned subtraction from wrapping below
    // zero.
    if (span < 100 && rate > 10) {
        bottom.minorTickCount = static_cast<int>(rate / 10 - 1);
        bottom.minorGridVisible = true;
    } else {
        bottom.minorTickCount = 0;
        bottom.minorGridVisible = false;
    }
    LabelTimeAxis(model.chart, model.flights, false, false);
    model.chart.Invalidate();
}

void Chart1UndoZoom(MainWindowModel& model) {
    model.chart.bottom.minorGridVisible = false;
    LabelTimeAxis(model.chart, model.flights, true, false);
    model.chart.Invalidate();
}

} // namespace alt::ui
