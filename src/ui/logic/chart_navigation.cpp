/*
 * Computes zoomed and shifted axis ranges and keeps a stack of earlier ranges to step back
 * through.
 */
#include "ui/logic/chart_navigation.h"

#include <algorithm>
#include <cmath>

namespace alt::ui {

AxisSpan ZoomAround(AxisSpan span, double at, double factor, double narrowest) {
    // Unusable input returns the span unchanged; the last test also prevents a division by zero
    // below.
    if (!std::isfinite(at) || !std::isfinite(factor) || !(factor > 0) || !(span.max > span.min)) return span;
    const double width = span.max - span.min;
    const double wanted = std::max(width * factor, std::max(narrowest, 1e-9));
    const double scale = wanted / width;
    // `at` keeps its relative place: 0 to 100 zoomed by 0.5 around 25 gives 12.5 to 62.5, with 25
    // still a quarter of the way along.
    return {at - (at - span.min) * scale, at + (span.max - at) * scale};
}

AxisSpan PanBy(AxisSpan span, double fraction) {
    if (!std::isfinite(fraction)) return span;
    const double shift = (span.max - span.min) * fraction;
    return {span.min + shift, span.max + shift};
}

void ZoomHistory::Push(std::optional<AxisSpan> before, bool continuesLast) {
    // A continued gesture keeps its first entry, so one Back undoes it whole.
    if (continuesLast && !entries_.empty()) return;
    entries_.push_back(before);
}

// The outer optional is empty when there is no history; an empty inner one is an entry that was
// pushed without a span.
std::optional<std::optional<AxisSpan>> ZoomHistory::Back() {
    if (entries_.empty()) return std::nullopt;
    const std::optional<AxisSpan> span = entries_.back();
    entries_.pop_back();
    return span;
}

void ZoomHistory::Clear() {
    entries_.clear();
}

} // namespace alt::ui
