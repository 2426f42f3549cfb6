#pragma once
// Zooming and panning the chart from the wheel and the keys, and the zoom history that Backspace walks
// back through.
#include <optional>
#include <vector>

namespace alt::ui {

struct AxisSpan {
    double min = 0;
    double max = 1;
    bool operator==(const AxisSpan&) const = default;
};

// The span scaled by `factor` (below 1 zooms in) around `at`, which keeps its place on the screen; never
// narrower than `narrowest`. A bad factor or point leaves the span as it is.
AxisSpan ZoomAround(AxisSpan span, double at, double factor, double narrowest);

// The span moved by `fraction` of its width (negative: to the left).
AxisSpan PanBy(AxisSpan span, double fraction);

// Earlier zooms of the time axis; "none" stands for the whole flight.
class ZoomHistory {
  public:
    // Remembers the span shown before a zoom. A zoom that `continuesLast` (the next step of a run of
    // wheel steps) adds nothing: the run goes back as one.
    void Push(std::optional<AxisSpan> before, bool continuesLast = false);
    // The span to go back to, or nothing when there is no earlier zoom.
    std::optional<std::optional<AxisSpan>> Back();
    void Clear();
    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }

  private:
    std::vector<std::optional<AxisSpan>> entries_;
};

} // namespace alt::ui
