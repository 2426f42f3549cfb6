/*
 * Finds room for labels and value marks in pixel coordinates, where y grows downwards. PlaceBeside
 * always returns a box, giving up clearance before it gives up the bounds, whereas PlaceMarks
 * leaves out a mark that does not fit. Both use MovedInside to clamp and Clear to test for
 * overlap.
 */
#include "ui/logic/chart_layout.h"

#include <algorithm>

namespace alt::ui {

namespace {

Box MovedInside(Box b, const Box& bounds) {
    // With bounds from 0 to 100, a box 30 wide at 90 moves to 70. A box larger than the bounds is
    // aligned to their left or top edge and sticks out on the other side.
    b.left = std::max(bounds.left, std::min(b.left, bounds.Right() - b.width));
    b.top = std::max(bounds.top, std::min(b.top, bounds.Bottom() - b.height));
    return b;
}

bool Clear(const Box& b, std::span<const Box> obstacles) {
    // Boxes that merely touch do not intersect, and an empty obstacle list is clear.
    return std::none_of(obstacles.begin(), obstacles.end(), [&](const Box& o) { return b.Intersects(o); });
}

} // namespace

Box PlaceBeside(double x, double y, double width, double height, const Box& bounds,
                std::span<const Box> obstacles, double gap) {
    const Box tries[] = {
        {x + gap, y - gap - height, width, height},
        {x - gap - width, y - gap - height, width, height},
        {x + gap, y + gap, width, height},
        {x - gap - width, y + gap, width, height},
    };
    for (const Box& b : tries)
        if (b.Inside(bounds) && Clear(b, obstacles)) return b;
    for (const Box& b : tries) {
        const Box moved = MovedInside(b, bounds);
        if (Clear(moved, obstacles)) return moved;
    }
    // Below the obstacles as a last resort, so that a legend stays readable.
    Box below = MovedInside(tries[0], bounds);
    // One pass in the given order. The clamp below has the last word, so the result may still
    // cover an obstacle.
    for (const Box& o : obstacles)
        if (below.Intersects(o)) below.top = o.Bottom() + gap;
    return MovedInside(below, bounds);
}

std::vector<PlacedMark> PlaceMarks(std::span<const MarkCandidate> candidates, const Box& bounds,
                                   std::span<const Box> obstacles, double gap) {
    std::vector<PlacedMark> placed;
    // Earlier candidates win: a mark once placed is not moved for a later one.
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const MarkCandidate& c = candidates[i];
        if (c.width > bounds.width || c.height > bounds.height) continue;
        // A point out of view has no mark: pinned to the edge it would show a value that is not there.
        if (!(c.y >= bounds.top && c.y <= bounds.Bottom() && c.x >= bounds.left && c.x <= bounds.Right()))
            continue;
        Box box{c.x - c.width / 2, c.y - gap - c.height, c.width, c.height};
        // With the top at 0, a point at y 10, height 12 and gap 6, the box would start at -8, so
        // it goes below the point at 16.
        if (box.top < bounds.top) box.top = c.y + gap;
        box = MovedInside(box, bounds);
        if (!Clear(box, obstacles)) continue;
        const bool overlaps = std::any_of(placed.begin(), placed.end(),
                                          [&](const PlacedMark& p) { return p.box.Intersects(box); });
        // The index leads back to the candidate, since skipped ones leave gaps in the numbering.
        if (!overlaps) placed.push_back({i, box});
    }
    return placed;
}

} // namespace alt::ui
