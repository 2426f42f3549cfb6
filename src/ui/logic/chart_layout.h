#pragma once
// Where the chart's small boxes go, in pixels: labels beside a point that keep clear of the legend and
// of each other, and value marks that neither overlap nor leave the plot.
#include <cstddef>
#include <span>
#include <vector>

namespace alt::ui {

struct Box {
    double left = 0, top = 0, width = 0, height = 0;
    double Right() const { return left + width; }
    double Bottom() const { return top + height; }
    bool Intersects(const Box& o) const {
        return left < o.Right() && o.left < Right() && top < o.Bottom() && o.top < Bottom();
    }
    bool Inside(const Box& o) const {
        return left >= o.left && top >= o.top && Right() <= o.Right() && Bottom() <= o.Bottom();
    }
};

// A `width` x `height` label beside the point (x, y), `gap` pixels away: above right, above left,
// below right or below left, the first that lies inside `bounds` and clear of every obstacle; when none
// is, the first clear of the obstacles moved inside `bounds`, else the first moved inside.
Box PlaceBeside(double x, double y, double width, double height, const Box& bounds,
                std::span<const Box> obstacles, double gap = 6);

// A value mark: the point in pixels and the size of its text box.
struct MarkCandidate {
    double x = 0, y = 0;
    double width = 0, height = 0;
};

struct PlacedMark {
    std::size_t candidate = 0;
    Box box;
};

// Value marks in the order given: each centred `gap` pixels above its point (below it when there is no
// room above), moved sideways into `bounds`; a mark whose point lies outside `bounds`, or that would
// overlap one already placed or an obstacle, is left out.
std::vector<PlacedMark> PlaceMarks(std::span<const MarkCandidate> candidates, const Box& bounds,
                                   std::span<const Box> obstacles = {}, double gap = 6);

} // namespace alt::ui
