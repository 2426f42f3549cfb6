/*
 * Converts between positions on the chart's axis and samples of a series, and derives the
 * displayed figures from the samples found. ComparisonMapping places the comparison curve; the
 * current flight uses a default TimeMapping, where x is the sample index itself. Lookups go
 * through PointAt, then ValueAt, which ReadOutAt and Between share. Rates count samples per 10 s,
 * hence the factors of 10. No state is kept between calls, and a figure that can't be computed
 * stays empty.
 */
#include "analysis/chart_analysis.h"

#include <algorithm>
#include <cmath>

namespace alt::analysis {

namespace {

bool Finite(double v) {
    return std::isfinite(v);
}

} // namespace

TimeMapping ComparisonMapping(uint32_t mainRate, uint32_t compareRate, const ComparisonOptions& options,
                              std::optional<double> mainLaunchSeconds,
                              std::optional<double> compareLaunchSeconds) {
    TimeMapping map;
    const bool timeTrue = !options.sampleBySample && mainRate > 0 && compareRate > 0;
    // With rates 100 and 50 the scale is 2: comparison point 5, at 1 s, lands on x = 10, which is
    // 1 s on the main axis.
    if (timeTrue) map.scale = static_cast<double>(mainRate) / compareRate;
    if (options.alignLaunches && mainLaunchSeconds && compareLaunchSeconds && mainRate > 0 &&
        compareRate > 0) {
        // Both launches as points of their own series; the comparison's goes where the current one's is.
        const double mainLaunch = *mainLaunchSeconds * mainRate / 10.0;
        const double compareLaunch = *compareLaunchSeconds * compareRate / 10.0;
        // Launches at 2 s (rate 100) and 1 s (rate 50) are points 20 and 5; with scale 2 the
        // offset is 20 - 10 = 10, so point 5 maps to x = 20.
        map.offset = mainLaunch - compareLaunch * map.scale;
    }
    return map;
}

std::optional<std::size_t> PointAt(std::size_t count, const TimeMapping& map, double x) {
    // The search below needs mapped x to rise with the index; the negated comparison also turns
    // away a NaN scale.
    if (count == 0 || !Finite(x) || !(map.scale > 0) || !Finite(map.offset)) return std::nullopt;
    const double half = map.scale / 2;
    if (x < map.X(0) - half || x > map.X(static_cast<double>(count - 1)) + half) return std::nullopt;
    // The first point at or right of x, then whichever of it and its left neighbour is nearer. A plain
    // binary search: clang 14, which builds the fuzz targets, cannot compile libstdc++ 12's views::iota.
    std::size_t right = 0;
    for (std::size_t end = count; right < end;) {
        const std::size_t middle = right + (end - right) / 2;
        if (map.X(static_cast<double>(middle)) < x)
            right = middle + 1;
        else
            end = middle;
    }
    // Here x lies past the last point, but within the half step allowed above.
    if (right == count) return count - 1;
    if (right == 0) return 0;
    const double toRight = map.X(static_cast<double>(right)) - x;
    const double toLeft = x - map.X(static_cast<double>(right - 1));
    // A tie goes to the left point: x = 2.5 at scale 1 gives 2.
    return toLeft <= toRight ? right - 1 : right;
}

std::optional<double> ValueAt(std::span<const double> values, const TimeMapping& map, double x) {
    const auto k = PointAt(values.size(), map, x);
    // A non-finite nearest sample yields nothing; its neighbours are not tried.
    if (!k || !Finite(values[*k])) return std::nullopt;
    return values[*k];
}

ReadOut ReadOutAt(const ReadOutSource& source, double x) {
    ReadOut r;
    const TimeMapping identity;
    const auto point = PointAt(source.altitude.size(), identity, x);
    r.metres = ValueAt(source.altitude, identity, x);
    r.compareMetres = ValueAt(source.compare, source.compareMap, x);
    // The time of the current flight's sample whose altitude is shown; past its end the pointer's time.
    const double at = point ? static_cast<double>(*point) : x;
    // The clamp matters when x is left of the first sample and only a shifted comparison has a
    // value there.
    if (source.rate > 0 && (r.metres || r.compareMetres) && Finite(x))
        r.seconds = std::max(0.0, at) * 10.0 / source.rate;
    if (r.metres && source.rate > 0) {
        // Metres per sample times samples per second: 0.5 at rate 100 is 5 m/s.
        if (const auto change = ValueAt(source.change, identity, x)) r.climb = *change * source.rate / 10.0;
    }
    return r;
}

CursorSpan Between(std::span<const double> altitude, uint32_t rate, double xA, double xB) {
    CursorSpan span;
    if (rate == 0 || !Finite(xA) || !Finite(xB)) return span;
    // Time comes from the exact cursor positions, heights from the nearest samples. It is set
    // first so that it survives a cursor off the curve, and is negative when B is left of A.
    span.seconds = (xB - xA) * 10.0 / rate;
    const TimeMapping identity;
    const auto a = ValueAt(altitude, identity, xA);
    const auto b = ValueAt(altitude, identity, xB);
    if (!a || !b) return span;
    span.metres = *b - *a;
    // Cursors on the same spot would divide by zero.
    if (std::abs(*span.seconds) > 1e-9) span.metresPerSecond = *span.metres / *span.seconds;
    return span;
}

std::optional<ApexPoint> FindApex(std::span<const double> charted, uint32_t rate,
                                  std::optional<double> estimate) {
    std::optional<std::size_t> top;
    // The strict comparison keeps the first of equal maxima.
    for (std::size_t i = 0; i < charted.size(); ++i)
        if (Finite(charted[i]) && (!top || charted[i] > charted[*top])) top = i;
    if (!top) return std::nullopt;
    ApexPoint apex;
    apex.index = *top;
    // An estimate replaces only the height; index and time stay those of the charted maximum.
    apex.metres = estimate && Finite(*estimate) ? *estimate : charted[*top];
    if (rate > 0) apex.seconds = static_cast<double>(*top) * 10.0 / rate;
    return apex;
}

std::optional<ValueRange> VisibleRange(std::span<const double> values, const TimeMapping& map, double xMin,
                                       double xMax) {
    if (values.empty() || !(map.scale > 0) || !Finite(xMin) || !Finite(xMax)) return std::nullopt;
    // The tolerance keeps a point on the edge despite rounding: index 3.0000000001 still gives 3,
    // not 4.
    const double lo = std::ceil(map.Index(std::min(xMin, xMax)) - 1e-9);
    const double hi = std::floor(map.Index(std::max(xMin, xMax)) + 1e-9);
    const double last = static_cast<double>(values.size() - 1);
    // A view between two points, such as 2.2 to 2.8, gives lo 3 and hi 2. Leaving here also keeps
    // a negative hi from the unsigned cast below.
    if (hi < 0 || lo > last || lo > hi) return std::nullopt;
    std::optional<ValueRange> range;
    for (auto k = static_cast<std::size_t>(std::max(0.0, lo));
         k <= static_cast<std::size_t>(std::min(hi, last)); ++k) {
        const double v = values[k];
        if (!Finite(v)) continue;
        if (!range) range = ValueRange{v, v};
        range->min = std::min(range->min, v);
        range->max = std::max(range->max, v);
    }
    return range;
}

} // namespace alt::analysis
