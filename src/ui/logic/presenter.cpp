/*
 * Copies computed flight results into the chart series, axes and text fields of the window model,
 * which the window then shows. The show functions fill the series first and call LabelTimeAxis
 * last, since it rewrites labels that must already exist. DownloadPresenter makes the same kind of
 * changes while a download runs, asking for a repaint after changes that have to appear at once.
 */
#include "ui/logic/presenter.h"

#include <algorithm>

#include "core/format.h"
#include "core/texts.h"
#include "link/download.h"

namespace alt::ui {

namespace {

void SetBottomMinorTicks(ChartModel& chart, uint32_t rate) {
    // Rate 20 gives 1 minor tick and rate 50 gives 4. The test also keeps rates below 10 out of
    // the unsigned subtraction, where 0 - 1 would wrap round.
    chart.bottom.minorTickCount = rate > 10 ? static_cast<int>(rate / 10 - 1) : 0;
}

// Sets only the mode flags; the numbers in left.minimum and left.maximum stay as the callers
// stored them.
void FixLeftAxisAtZero(ChartAxis& left) {
    left.automatic = false;
    left.automaticMaximum = false;
    left.automaticMinimum = true;
}

void ShowHeader(const HeaderTexts& texts, FieldView& competitor, FieldView& serial, FieldView& temperature,
                FieldView& sampling) {
    competitor.text = texts.competitor;
    serial.text = texts.serial;
    temperature.text = texts.temperature;
    temperature.readOnly = false;
    sampling.text = texts.sampling;
}

} // namespace

void ShowCurrentSeries(MainWindowModel& model) {
    ChartModel& chart = model.chart;
    const SeriesResult& r = model.flights.Main;

    // Preparation
    chart.Series(1).Clear();
    chart.Series(2).Clear();
    chart.Series(5).Clear();
    model.fields.E_MaxGl.yellow = false;
    chart.bottom.minorGridVisible = false;
    chart.left.minimum = 0;
    chart.left.maximum = 10;
    SetBottomMinorTicks(chart, model.flights.Work.SamplingRate);

    ChartSeries& altitude = chart.Series(1);
    altitude.values = r.AltitudePoints;
    altitude.labels = r.Labels;
    ChartSeries& change = chart.Series(2);
    change.values = r.ChangePoints;
    change.labels.assign(r.ChangePoints.size(), std::string());

    model.fields.E_MaxGl.text = FormatOneDecimal(r.Maximum);
    model.fields.EMinimum.text = FormatOneDecimal(r.Minimum);
    FixLeftAxisAtZero(chart.left);
    // Without a computed axis maximum the 10 set in the preparation stays.
    if (r.AxisMaximum) chart.left.maximum = *r.AxisMaximum;
    chart.Invalidate();
    LabelTimeAxis(chart, model.flights, false, false);
}

void ShowCompareSeries(MainWindowModel& model) {
    ChartModel& chart = model.chart;
    const SeriesResult& r = model.flights.Compare;

    chart.Series(3).Clear();
    chart.Series(6).Clear();
    chart.Series(3).active = true;
    chart.Series(6).active = true;
    model.fields.E_Max_Por.yellow = false;
    FixLeftAxisAtZero(chart.left);
    SetBottomMinorTicks(chart, model.flights.Work.SamplingRate);

    ChartSeries& compare = chart.Series(3);
    compare.values = r.AltitudePoints;
    compare.labels.assign(r.AltitudePoints.size(), std::string());
    // The fields and the axis follow the comparison's maximum only when it rose above 0 m.
    if (r.MaximumShown) model.fields.E_Max_Por.text = FormatOneDecimal(*r.MaximumShown);
    if (r.MinimumShown) model.fields.E_Min_Por.text = FormatOneDecimal(*r.MinimumShown);
    // The comparison can only raise the axis: 50 replaces 10, but an axis already at 100 for the
    // current flight stays there.
    if (r.AxisMaximum && *r.AxisMaximum > chart.left.maximum) chart.left.maximum = *r.AxisMaximum;
    chart.Invalidate();
    LabelTimeAxis(chart, model.flights, false, false);
}

void ShowCurrentHeader(MainWindowModel& model, const HeaderRules& rules) {
    MainWindowFields& f = model.fields;
    // The header is decoded from flights.Work, as it is for the comparison, so this must be called
    // while Work holds the record meant for these fields.
    ShowHeader(DescribeHeader(model.flights.Work, rules, model.device.ModelCode(), model.LanguageIndex),
               f.E_NrZawodnika, f.E_NrSeryjny, f.E_TempGl, f.E_probkGl);
}

void ShowCompareHeader(MainWindowModel& model, const HeaderRules& rules) {
    MainWindowFields& f = model.fields;
    ShowHeader(DescribeHeader(model.flights.Work, rules, model.device.ModelCode(), model.LanguageIndex),
               f.E_Zaw_Por, f.E_NrS_Por, f.E_TempPor, f.E_probkPor);
}

void PrepareChartForNewFlight(MainWindowModel& model) {
    ChartModel& chart = model.chart;
    chart.UndoZoom();
    // Series 3 and 6 are left out, so a loaded comparison stays on the chart.
    for (int series : {1, 2, 4, 5})
        chart.Series(series).Clear();
    chart.left.minimum = 0;
    FixLeftAxisAtZero(chart.left);
    chart.Invalidate();
}

void LabelSeries(ChartSeries& series, uint32_t rate, int step) {
    if (rate == 0 || step <= 0) return;
    // Runs over the existing labels and never resizes them, so the caller must have sized them to
    // the points. At rate 20 and step 5, point 10 lies at 10 * 10 / 20 = 5 s and gets a label.
    for (std::size_t i = 0; i < series.labels.size(); ++i)
        series.labels[i] = TimeLabel(i, rate, step);
}

// Finds the visible time span in seconds and the pixels available for it, then labels at the
// smallest step from a fixed list that leaves room for the label text. Returns without touching
// the labels when there is no window, no rate or less than one point of span.
void LabelTimeAxis(ChartModel& chart, const FlightState& flights, bool countPoints, bool keepMargin) {
    ChartGeometry& g = chart.geometry;
    if (!g.windowExists) return;
    const uint32_t workRate = flights.Work.SamplingRate;
    // A flight that is not valid borrows the working record's rate.
    const uint32_t mainRate = flights.MainFlight.Valid ? flights.MainFlight.SamplingRate : workRate;
    const uint32_t compareRate = flights.CompareFlight.Valid ? flights.CompareFlight.SamplingRate : workRate;
    if (mainRate == 0) return;

    double span;
    if (countPoints || chart.bottom.automatic) {
        // The comparison reaches as far as its last point sits on the time axis.
        const int compare = chart.Series(3).Count();
        span = std::max<double>(chart.Series(1).Count(), compare > 0 ? chart.overlays.CompareX(compare) : 0);
    } else {
        span = chart.bottom.maximum - chart.bottom.minimum;
    }
    // Written as a negation so that a NaN span is turned away too.
    if (!(span >= 1)) return;
    const double seconds = span * 10.0 / mainRate;

    // The margin is measured only while the plot area is wider than 100; otherwise, or when
    // keepMargin is set, the last remembered one serves.
    if (!keepMargin && g.plotAreaWidth > 100) g.rememberedMargin = g.chartWidth - g.plotAreaWidth;
    const int available = std::max(g.chartWidth - g.rememberedMargin, 100);
    const int labelWidth = g.labelTextWidth + 10;

    static constexpr int kSteps[] = {1, 2, 5, 10, 15, 20, 30, 60, 120, 300, 600};
    int step = 600;
    for (int candidate : kSteps) {
        // With 600 points at rate 20 the span is 300 s. For 800 pixels and a labelWidth of 40, a
        // 10 s step gets 26.7 pixels and a 15 s step gets 40, so 15 is taken. If nothing fits, 600
        // stays.
        if (candidate * static_cast<double>(available) / seconds >= labelWidth) {
            step = candidate;
            break;
        }
    }

    // The earlier setting is put back afterwards, not simply switched on, so a caller that had
    // turned repainting off keeps it off.
    const bool repaint = chart.autoRepaint;
    chart.autoRepaint = false;
    LabelSeries(chart.Series(1), mainRate, step);
    // An unfiltered comparison keeps the empty labels from ShowCompareSeries.
    if (flights.CompareFiltered) LabelSeries(chart.Series(3), compareRate, step);
    chart.autoRepaint = repaint;
    chart.Invalidate();
}

std::string ProgressText(int percent) {
    return "   " + std::to_string(percent) + " %";
}

void DownloadPresenter::Step(link::ExchangeStep step) {
    MainWindowFields& f = model_.fields;
    switch (step) {
    case link::ExchangeStep::Connected:
        f.E_PobDan.visible = true;
        // Comes after the notice is made visible, so that this repaint already includes it.
        prompts_.RepaintNow();
        f.GroupB_AltCaption = Tr(text::AltimeterGroup, model_.LanguageIndex);
        break;
    case link::ExchangeStep::PreviousFlight:
        break;
    case link::ExchangeStep::Streaming:
        PrepareChartForNewFlight(model_);
        f.E_MaxGl.text = "   ";
        f.EMinimum.text = "   ";
        f.ECzekaj.visible = true;
        break;
    case link::ExchangeStep::StreamEnded:
        f.ECzekaj.visible = false;
        f.E_PobDan.visible = false;
        prompts_.RepaintNow();
        break;
    case link::ExchangeStep::Failed:
        f.E_PobDan.visible = false;
        prompts_.RepaintNow();
        break;
    }
}

void DownloadPresenter::Progress(int32_t received, uint32_t expected) {
    const int percent = link::ProgressPercent(received, expected);
    model_.fields.ECzekaj.text = ProgressText(percent);
    DeviceRun& run = model_.run;
    run.progressVisible = true;
    run.percent = percent;
    // Last, so the repaint shows both the text and the percentage. The cancel button is noticed
    // during such repaints, and CancelRequested then only reads the flag.
    prompts_.RepaintNow();
}

bool DownloadPresenter::CancelRequested() {
    return model_.run.cancelRequested;
}

} // namespace alt::ui
