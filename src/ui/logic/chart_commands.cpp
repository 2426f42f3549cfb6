#include "ui/logic/chart_commands.h"

#include <cmath>

#include "core/flight_series.h"
#include "core/texts.h"
#include "ui/logic/file_commands.h"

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
    model.params.AccelerationShown = model.params.AccelerationShown != 0 ? 0 : 1;
    const bool shown = model.params.AccelerationShown != 0;
    model.menu.Przyspieszenie1 = shown;
    model.state.Chart.Series(2).active = shown;
    model.state.Chart.Invalidate();
}

void Porownanie1Click(MainWindowModel& model) {
    ChartModel& chart = model.state.Chart;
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
    model.state.Chart.Series(1).marksVisible = model.menu.Warto1;
    model.state.Chart.Series(3).marksVisible = model.menu.Warto1;
    model.state.Chart.Invalidate();
}

void ppp(MainWindowModel& model) {
    model.state.Chart.Invalidate();
}

void RemoveCompareFlight(MainWindowModel& model) {
    ProgramState& s = model.state;
    s.Chart.Series(3).Clear();
    s.Chart.Series(6).Clear();
    s.CompareFiltered = false;
    s.CompareByteCount = 0;
    s.CompareFlight.Discard();
    model.menu.Porownanie1 = false;
    MainWindowFields& f = s.Fields;
    ClearField(f.E_Max_Por);
    ClearField(f.E_Min_Por);
    ClearField(f.E_probkPor);
    ClearField(f.E_TempPor);
    f.E_TempPor.readOnly = true;
    ClearField(f.E_Zaw_Por);
    ClearField(f.E_NrS_Por);
    f.GroupB_PorCaption = text::FileGroup.Pick(s.LanguageIndex);
    LabelTimeAxis(s, false, false);
    s.Chart.Invalidate();
}

void RemoveCurrentFlight(MainWindowModel& model) {
    ProgramState& s = model.state;
    s.Chart.Series(1).Clear();
    s.Chart.Series(5).Clear();
    s.Chart.Series(2).Clear();
    s.MainFiltered = false;
    s.DataWordCount = 0;
    s.ReceivedBytes = 0;
    // Without these a removed flight could still be saved or exported from what the arrays hold.
    s.CurrentImageLength = 0;
    s.SeriesLength = 0;
    s.MainFlight.Discard();
    MainWindowFields& f = s.Fields;
    ClearField(f.E_MaxGl);
    ClearField(f.EMinimum);
    ClearField(f.E_TempGl);
    f.E_TempGl.readOnly = true;
    ClearField(f.E_probkGl);
    ClearField(f.E_NrZawodnika);
    ClearField(f.E_NrSeryjny);
    f.GroupB_AltCaption = text::AltimeterGroup.Pick(s.LanguageIndex);
    s.Chart.Invalidate();
}

void xxx(MainWindowModel& model, int oneBasedSeries) {
    ProgramState& s = model.state;
    switch (oneBasedSeries) {
    case 2:
        if (model.params.AccelerationShown != 0) Przyspieszenie1Click(model);
        break;
    case 5:
    case 6:
        s.Chart.Series(oneBasedSeries).Clear();
        s.Chart.Invalidate();
        break;
    case 3:
        if (s.CompareFiltered) {
            s.CompareFlight.Restore(s, &s.Fields.E_TempPor.text);
            BuildCompareSeries(s, s.CompareByteCount);
        } else {
            RemoveCompareFlight(model);
        }
        break;
    case 1:
        if (s.MainFiltered) {
            s.Chart.Series(1).Clear();
            s.Chart.Series(2).Clear();
            s.MainFlight.Restore(s, &s.Fields.E_TempGl.text);
            BuildFlightSeries(s, s.DataWordCount);
        } else {
            RemoveCurrentFlight(model);
        }
        break;
    default:
        break;
    }
}

void Chart1Zoom(MainWindowModel& model) {
    ProgramState& s = model.state;
    ChartAxis& bottom = s.Chart.bottom;
    const long long span =
        static_cast<long long>(TruncatedSamples(bottom.maximum)) - TruncatedSamples(bottom.minimum);
    if (span < 100 && s.SamplingRate > 10) {
        bottom.minorTickCount = static_cast<int>(s.SamplingRate / 10 - 1);
        bottom.minorGridVisible = true;
    } else {
        bottom.minorTickCount = 0;
        bottom.minorGridVisible = false;
    }
    LabelTimeAxis(s, false, false);
    s.Chart.Invalidate();
}

void Chart1UndoZoom(MainWindowModel& model) {
    model.state.Chart.bottom.minorGridVisible = false;
    LabelTimeAxis(model.state, true, false);
    model.state.Chart.Invalidate();
}

} // namespace alt::ui
