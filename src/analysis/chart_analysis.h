#pragma once
// What the chart reads off the flights besides their curves: where the comparison's points sit on the
// current flight's time axis, the values under the pointer, the figures between two cursors, the
// apex of a curve and the range of the points in view. Plain numbers in, plain numbers out; the
// window draws them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace alt::analysis {

// Point k of a series sits at x = k * scale + offset on the chart's axis (in samples of the axis flight).
struct TimeMapping {
    double scale = 1.0;
    double offset = 0.0;
    double X(double k) const { return k * scale + offset; }
    double Index(double x) const { return (x - offset) / scale; }
    bool operator==(const TimeMapping&) const = default;
};

struct ComparisonOptions {
    bool sampleBySample = false; // point k of both flights at the same x, whatever their rates
    bool alignLaunches = false;  // shift the comparison so that its launch sits on the current one's
};

// Where the comparison flight's points go. Rates are samples per 10 s; a rate of 0 on either side
// leaves the comparison sample by sample. Launches in seconds from each flight's first sample; without
// both launches nothing is shifted.
TimeMapping ComparisonMapping(uint32_t mainRate, uint32_t compareRate, const ComparisonOptions& options,
                              std::optional<double> mainLaunchSeconds,
                              std::optional<double> compareLaunchSeconds);

// The point of a series of `count` points nearest to `x`, by binary search over their mapped x. None
// when the series is empty or `x` lies more than half a step beyond either end.
std::optional<std::size_t> PointAt(std::size_t count, const TimeMapping& map, double x);

// The finite value of the point nearest to x, if there is one.
std::optional<double> ValueAt(std::span<const double> values, const TimeMapping& map, double x);

// What the chart shows under the pointer.
struct ReadOutSource {
    std::span<const double> altitude; // the current flight's curve as charted (filtered when filtered)
    std::span<const double> change;   // its altitude change, metres per sample
    uint32_t rate = 0;                // samples per 10 s of the axis flight
    std::span<const double> compare;  // the comparison curve
    TimeMapping compareMap;
};

struct ReadOut {
    std::optional<double> seconds;       // from the first sample
    std::optional<double> metres;        // current flight
    std::optional<double> climb;         // metres per second
    std::optional<double> compareMetres; // comparison flight at the same time
};

ReadOut ReadOutAt(const ReadOutSource& source, double x);

// Between cursor A and cursor B on a curve at `rate`: B minus A.
struct CursorSpan {
    std::optional<double> seconds;
    std::optional<double> metres;
    std::optional<double> metresPerSecond;
};

CursorSpan Between(std::span<const double> altitude, uint32_t rate, double xA, double xB);

// The apex marker of a curve: the highest charted point, or the filter's estimate placed where the
// filtered curve tops out.
struct ApexPoint {
    std::size_t index = 0;
    double metres = 0;
    std::optional<double> seconds; // from the flight's first sample; none without a rate
};

std::optional<ApexPoint> FindApex(std::span<const double> charted, uint32_t rate,
                                  std::optional<double> estimate = std::nullopt);

struct ValueRange {
    double min = 0;
    double max = 0;
};

// Lowest and highest finite value among the points whose x lies in [xMin, xMax].
std::optional<ValueRange> VisibleRange(std::span<const double> values, const TimeMapping& map, double xMin,
                                       double xMax);

} // namespace alt::analysis
