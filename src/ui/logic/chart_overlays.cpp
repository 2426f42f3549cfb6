/*
 * Computes what the chart shows beside its curves and stores it in the chart model's overlays.
 * RefreshChartOverlays does the work, reading the flights, the menu's check marks and the cursors.
 * The menu and cursor functions change their own piece of that state first, then refresh, then
 * invalidate the chart so that it is redrawn. Check marks are also written to the settings store,
 * from which ReadChartOptions restores them.
 */
#include "ui/logic/chart_overlays.h"

#include <cmath>

#include "analysis/chart_analysis.h"
#include "files/settings_store.h"
#include "ui/logic/chart_texts.h"
#include "ui/logic/presenter.h"

namespace alt::ui {

namespace {

// Samples per 10 seconds. While MainFlight is not valid, the rate of the working flight stands in
// for it.
uint32_t MainRate(const FlightState& f) {
    return f.MainFlight.Valid ? f.MainFlight.SamplingRate : f.Work.SamplingRate;
}

uint32_t CompareRate(const FlightState& f) {
    return f.CompareFlight.Valid ? f.CompareFlight.SamplingRate : f.Work.SamplingRate;
}

// The time the axis shows at x: x counts samples of the flight the axis belongs to.
std::optional<double> AxisSeconds(double x, uint32_t axisRate) {
    // Without a rate there is no time to give, and the division below would be by zero. With 100
    // samples per 10 s, x = 250 is 25 s.
    if (axisRate == 0) return std::nullopt;
    return x * 10.0 / axisRate;
}

// "1" and "0" are the two values Toggle writes; anything else in the store gives the fallback.
bool Remembered(const files::SettingsStore& store, const char* name, bool fallback) {
    const std::string value = store.ReadString(name);
    if (value == "1") return true;
    if (value == "0") return false;
    return fallback;
}

// The pointer to member lets one function serve the four menu items. The mark is flipped before
// the refresh because the refresh reads it.
void Toggle(MainWindowModel& model, bool MenuChecks::*check, const char* settingName) {
    model.menu.*check = !(model.menu.*check);
    model.store.WriteString(settingName, model.menu.*check ? "1" : "0");
    RefreshChartOverlays(model);
    model.chart.Invalidate();
}

} // namespace

// A flight counts as shown when its series has points (1 for the current, 3 for the comparison),
// even if the curve is hidden. The stored estimate is passed on just for a flight whose filtered
// flag is set.
ShownStatistics StatisticsOfShownFlights(const MainWindowModel& model) {
    const FlightState& f = model.flights;
    const ChartModel& chart = model.chart;
    ShownStatistics s;
    // The figures come from the readings as charted before any filtering; the estimate beside them.
    if (chart.Series(1).Count() > 0)
        s.current = analysis::ComputeStatistics(f.Main.AltitudePoints, MainRate(f),
                                                f.MainFiltered ? model.mainEstimate : std::nullopt);
    if (chart.Series(3).Count() > 0)
        s.compare = analysis::ComputeStatistics(f.Compare.AltitudePoints, CompareRate(f),
                                                f.CompareFiltered ? model.compareEstimate : std::nullopt);
    return s;
}

// The order inside matters: the mapping and the axis rate are set first, because the markers,
// their labels and the cursor figures use them.
void RefreshChartOverlays(MainWindowModel& model) {
    const FlightState& f = model.flights;
    ChartModel& chart = model.chart;
    ChartOverlays& o = chart.overlays;
    const bool hasMain = chart.Series(1).Count() > 0;
    const bool hasCompare = chart.Series(3).Count() > 0;
    const ShownStatistics stats = StatisticsOfShownFlights(model);

    analysis::TimeMapping map;
    if (hasMain && hasCompare) {
        // Both statistics hold a value here, since StatisticsOfShownFlights tests the same two
        // series for points. Otherwise the dereferences below would be invalid.
        map = analysis::ComparisonMapping(MainRate(f), CompareRate(f),
                                          {model.menu.SampleBySample, model.menu.AlignLaunches},
                                          stats.current->launchSeconds, stats.compare->launchSeconds);
    }
    // Compared before the old values are overwritten. The result decides at the end whether the
    // time axis needs new labels.
    const bool moved = map.scale != o.compareScale || map.offset != o.compareOffset;
    // With scale 2 and offset 5, point 10 of the comparison is drawn at x = 25.
    o.compareScale = map.scale;
    o.compareOffset = map.offset;
    // The axis belongs to the current flight when there is one, otherwise to the comparison.
    o.axisRate = hasMain ? MainRate(f) : CompareRate(f);
    o.compareShown = hasCompare && chart.Series(3).active;
    o.labelsEndWithCurrent = hasMain && hasCompare && model.menu.SampleBySample;
    o.languageIndex = model.LanguageIndex;

    // Emptied whatever the menu says, so switching the markers off or hiding a curve removes the
    // old ones.
    o.apexMarkers.clear();
    if (model.menu.ApexMarkers) {
        // The current flight's point index is already its x on the axis, so it needs no mapping.
        if (hasMain && chart.Series(1).active) {
            if (auto apex = analysis::FindApex(chart.Series(1).values, MainRate(f),
                                               f.MainFiltered ? model.mainEstimate : std::nullopt))
                o.apexMarkers.push_back({static_cast<double>(apex->index), apex->metres,
                                         ApexLabel(*apex, AxisSeconds(apex->index, o.axisRate)),
                                         chart.Series(1).color});
        }
        // The comparison's index goes through the mapping for both the marker's place and the time
        // in its label. Otherwise the marker would leave its curve when the flights are aligned or
        // scaled.
        if (o.compareShown) {
            if (auto apex = analysis::FindApex(chart.Series(3).values, CompareRate(f),
                                               f.CompareFiltered ? model.compareEstimate : std::nullopt))
                o.apexMarkers.push_back(
                    {map.X(static_cast<double>(apex->index)), apex->metres,
                     ApexLabel(*apex, AxisSeconds(map.X(static_cast<double>(apex->index)), o.axisRate)),
                     chart.Series(3).color});
        }
    }

    // The robust apex of the readings each flight's filter reads: the current one's for the read-out,
    // the compared one's only while the panel shows it.
    std::optional<analysis::RobustApex> current, compare;
    if (hasMain) current = analysis::ComputeRobustApexOfSeries(f.Main.Altitudes, MainRate(f));
    // Computed on first use and kept, so the read-out and the panel share one result when both
    // need it.
    const auto compared = [&] {
        if (!compare) compare = analysis::ComputeRobustApexOfSeries(f.Compare.Altitudes, CompareRate(f));
        return compare;
    };
    // The current flight has priority; the comparison's apex is used when it is the sole flight
    // shown.
    o.robustApex = hasMain ? current : hasCompare ? compared() : std::nullopt;

    o.statistics.clear();
    if (model.menu.Statistics) {
        o.statistics = StatisticsTable(stats.current ? &*stats.current : nullptr,
                                       stats.compare ? &*stats.compare : nullptr, model.LanguageIndex);
        if (!stats.current) current.reset();
        // Called for its effect of filling `compare`, which is handed to the table next. The
        // flights passed there must match the table's columns.
        if (stats.compare) compared();
        AppendRobustApexRows(o.statistics, current ? &*current : nullptr, compare ? &*compare : nullptr,
                             model.LanguageIndex);
    }

    o.cursorLines.clear();
    // Both cursors are needed to span a range; with one or none the box stays empty.
    if (o.cursorA && o.cursorB)
        o.cursorLines =
            CursorLines(analysis::Between(chart.Series(1).values, o.axisRate, *o.cursorA, *o.cursorB));

    // The comparison's reach on the time axis changed: the labels follow it.
    if (moved) LabelTimeAxis(chart, f, false, false);
}

// Markers are on by default and the other three options off. This sets the check marks but does
// not refresh the overlays.
void ReadChartOptions(MainWindowModel& model) {
    MenuChecks& m = model.menu;
    m.ApexMarkers = Remembered(model.store, files::setting::kApexMarkers, true);
    m.Statistics = Remembered(model.store, files::setting::kStatistics, false);
    m.SampleBySample = Remembered(model.store, files::setting::kSampleBySample, false);
    m.AlignLaunches = Remembered(model.store, files::setting::kAlignLaunches, false);
}

void ApexMarkersClick(MainWindowModel& model) {
    Toggle(model, &MenuChecks::ApexMarkers, files::setting::kApexMarkers);
}

void StatisticsClick(MainWindowModel& model) {
    Toggle(model, &MenuChecks::Statistics, files::setting::kStatistics);
}

// This option and the alignment of launches feed the comparison mapping, so toggling them can move
// the compared curve and relabel the time axis.
void SampleBySampleClick(MainWindowModel& model) {
    Toggle(model, &MenuChecks::SampleBySample, files::setting::kSampleBySample);
}

void AlignLaunchesClick(MainWindowModel& model) {
    Toggle(model, &MenuChecks::AlignLaunches, files::setting::kAlignLaunches);
}

void SetCursor(MainWindowModel& model, Cursor cursor, double x) {
    // An infinite or NaN position is ignored and the cursor keeps its place.
    if (!std::isfinite(x)) return;
    (cursor == Cursor::A ? model.chart.overlays.cursorA : model.chart.overlays.cursorB) = x;
    RefreshChartOverlays(model);
    model.chart.Invalidate();
}

void ClearCursors(MainWindowModel& model) {
    model.chart.overlays.cursorA.reset();
    model.chart.overlays.cursorB.reset();
    RefreshChartOverlays(model);
    model.chart.Invalidate();
}

// For a view from 100 to 500 the span is 400, so the cursors go to 200 and 400. Both are set
// before the single refresh, which then sees the complete pair.
void SetCursorsInView(MainWindowModel& model, double viewMin, double viewMax) {
    if (!std::isfinite(viewMin) || !std::isfinite(viewMax)) return;
    const double span = viewMax - viewMin;
    model.chart.overlays.cursorA = viewMin + span / 4;
    model.chart.overlays.cursorB = viewMin + span * 3 / 4;
    RefreshChartOverlays(model);
    model.chart.Invalidate();
}

} // namespace alt::ui
