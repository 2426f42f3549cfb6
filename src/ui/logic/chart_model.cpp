/*
 * Puts the series, axes, title and background of a chart into their starting state from a fixed
 * table. Geometry, overlays and the revision counters are left alone, and no redraw is requested.
 */
#include "ui/logic/chart_model.h"

namespace alt::ui {

void InitialiseChart(ChartModel& chart) {
    struct Look {
        const char* title;
        Rgb color;
        int width;
        bool dashed;
        AxisSide axis;
        const char* marks;
    };
    // Row i describes Series i + 1, so the order of the rows is fixed by the numbers used with
    // Series().
    static constexpr Look kLooks[6] = {
        {"Wysokosc", colors::Red, 2, false, AxisSide::Left, "#,####.##"},
        {"Przyspieszenie", colors::Blue, 1, false, AxisSide::Right, ""},
        {"Porownanie", colors::Green, 2, false, AxisSide::Left, "#,###0.###"},
        {"Filtr", colors::Green, 2, false, AxisSide::Left, ""},
        {"Filtr1", colors::Red, 1, true, AxisSide::Left, ""},
        {"Filtr2", colors::Green, 1, true, AxisSide::Left, ""},
    };
    for (int i = 0; i < 6; ++i) {
        ChartSeries& s = chart.series[static_cast<std::size_t>(i)];
        // Starting from a fresh series drops the points and labels and resets the flags the table
        // does not list, such as marksVisible.
        s = ChartSeries{};
        s.title = kLooks[i].title;
        s.color = kLooks[i].color;
        s.width = kLooks[i].width;
        s.dashed = kLooks[i].dashed;
        s.axis = kLooks[i].axis;
        s.marksFormat = kLooks[i].marks;
    }
    // The hidden filter curve stays out of the legend.
    chart.Series(4).active = false;
    chart.Series(4).inLegend = false;
    // A fresh axis is automatic again, so a range set by an earlier zoom does not survive.
    chart.left = ChartAxis{};
    chart.left.labelFormat = "#,##0.# ";
    chart.right = ChartAxis{};
    chart.right.labelFormat = "#,##0.##";
    chart.bottom = ChartAxis{};
    chart.bottom.increment = 1;
    chart.titleLines = {"            Wysokosc / Altitude"};
    chart.background = colors::ChartBackground;
}

} // namespace alt::ui
