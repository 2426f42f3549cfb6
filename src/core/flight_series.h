#pragma once
// Altitude series of the current flight and of the comparison flight, and the time-axis labels.
#include <cstdint>

namespace alt {

struct ProgramState;

// Converts the samples of the flight image into altitudes, the altitude change curve, maximum and
// minimum, and fills Series1 and Series2.
void BuildFlightSeries(ProgramState& state, int32_t wordCount);

// The chart points, maximum, minimum, left axis and end marker of the current flight, from the
// altitudes and differences already in AltitudeSeries and DeltaSeries (the last steps of the build).
void ChartFlightPoints(ProgramState& state, int samples);

// The comparison twin: CompareSeries, Series3 and the comparison fields.
void BuildCompareSeries(ProgramState& state, int32_t byteCount);

// Puts the whole-second labels on the bottom axis for the current zoom and chart width.
void LabelTimeAxis(ProgramState& state, bool countPoints, bool keepMargin);

// Gives every point i of `series` the label 10i/rate when that is a whole multiple of `step` seconds.
struct ChartSeries;
void LabelSeries(ChartSeries& series, uint32_t rate, int step);

} // namespace alt
