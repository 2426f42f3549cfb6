#pragma once
// The toolkit-neutral chart: the computations write it, the window's chart view draws it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/robust_apex.h"
#include "core/language.h"

namespace alt::ui {

using Rgb = uint32_t; // 0xRRGGBB

namespace colors {
inline constexpr Rgb Red = 0xFF0000;
inline constexpr Rgb Blue = 0x0000FF;
inline constexpr Rgb Green = 0x008000;
inline constexpr Rgb White = 0xFFFFFF;
inline constexpr Rgb Black = 0x000000;
inline constexpr Rgb Yellow = 0xFFFF00;
inline constexpr Rgb ChartBackground = 0xF0F0F0; // the screen look of the chart
} // namespace colors

enum class AxisSide { Left, Right };

struct ChartSeries {
    std::string title;
    std::vector<double> values;      // x of point k is k
    std::vector<std::string> labels; // one per point, may be empty
    bool active = true;
    bool inLegend = true;
    Rgb color = colors::Red;
    int width = 1;
    bool dashed = false;
    AxisSide axis = AxisSide::Left;
    bool marksVisible = false;
    std::string marksFormat; // "#,####.##" style pattern, see FormatMark

    void Clear() {
        values.clear();
        labels.clear();
    }
    void Add(double value, std::string label = {}) {
        values.push_back(value);
        labels.push_back(std::move(label));
    }
    int Count() const { return static_cast<int>(values.size()); }
};

struct ChartAxis {
    double minimum = 0;
    double maximum = 10;
    bool automatic = true;
    bool automaticMinimum = true;
    bool automaticMaximum = true;
    double increment = 0;
    int minorTickCount = 0;
    bool minorGridVisible = false;
    std::string labelFormat;
};

// The chart's geometry as the window reports it; plain numbers so that time-axis labelling can be
// computed (and tested) without a display.
struct ChartGeometry {
    bool windowExists = false;
    int chartWidth = 0;     // pixels
    int plotAreaWidth = 0;  // pixels
    int labelTextWidth = 0; // width of "888" in the bottom axis label font
    int rememberedMargin = 200;
};

// A labelled point drawn over the curves (the apex of a flight).
struct ChartMarker {
    double x = 0;
    double y = 0; // metres, left axis
    std::string label;
    Rgb color = colors::Red;
};

// What the chart draws from the analysis of the flights, beside the series: where the comparison's
// points sit on the time axis, apex markers, the two cursors with their figures, the statistics panel,
// and what the read-out under the pointer needs.
struct ChartOverlays {
    double compareScale = 1.0; // point k of Series3 and Series6 sits at x = k * compareScale + compareOffset
    double compareOffset = 0.0;
    uint32_t axisRate = 0;     // samples per 10 s of the flight the time axis belongs to
    bool compareShown = false; // the read-out names the comparison's altitude
    // Sample by sample the axis counts the current flight's samples: its time labels end with it.
    bool labelsEndWithCurrent = false;
    Language languageIndex = Language::Polish;
    std::vector<ChartMarker> apexMarkers;
    std::optional<double> cursorA, cursorB;           // x
    std::vector<std::string> cursorLines;             // the box between the cursors
    std::vector<std::vector<std::string>> statistics; // the panel's rows; empty: no panel
    // The current flight's robust apex (the compared one's without a current flight), for the read-out
    // and the print title; nothing without a flight.
    std::optional<analysis::RobustApex> robustApex;

    double CompareX(double k) const { return k * compareScale + compareOffset; }
};

struct ChartModel {
    // Series1 .. Series6 live at index 0 .. 5.
    std::array<ChartSeries, 6> series;
    ChartAxis left, right, bottom;
    std::vector<std::string> titleLines;
    Rgb background = colors::ChartBackground;
    ChartGeometry geometry;
    ChartOverlays overlays;
    bool autoRepaint = true;
    unsigned revision = 0;     // bumped when the chart must be redrawn
    unsigned zoomUndoneAt = 0; // bumped when a computation undoes the zoom

    ChartSeries& Series(int oneBased) { return series.at(static_cast<std::size_t>(oneBased - 1)); }
    const ChartSeries& Series(int oneBased) const {
        return series.at(static_cast<std::size_t>(oneBased - 1));
    }
    void Invalidate() { ++revision; }
    void UndoZoom() {
        bottom.automatic = true;
        ++zoomUndoneAt;
        ++revision;
    }
};

// The six series with their design look.
void InitialiseChart(ChartModel& chart);

} // namespace alt::ui
