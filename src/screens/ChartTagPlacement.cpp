/*
 * Scores candidate boxes by how many points and boxes each would cover, then works out the shift
 * that brings the winner inside the bounds. Choose does the scoring and hands its pick to
 * ShiftInside, which settles each axis separately through ShiftAlong.
 */
#include "screens/ChartTagPlacement.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace tarnwick {
namespace {

float ShiftAlong(float low, float high, float boundLow, float boundHigh) {
    if (low < boundLow) {
        return boundLow - low;
    }
    if (high > boundHigh) {
        // For a span of 2 to 12 in bounds 0 to 8, the high edge asks for -4 but the low edge
        // allows only -2, so -2 is returned.
        return std::max(boundHigh - high, boundLow - low);
    }
    return 0.0f;
}

}  // namespace

bool ChartTagPlacement::Box::Contains(engine::Vector2 point) const {
    return point.x >= left && point.x <= right && point.y >= bottom && point.y <= top;
}

bool ChartTagPlacement::Box::Inside(const Box& outer) const {
    return left >= outer.left && bottom >= outer.bottom && right <= outer.right && top <= outer.top;
}

// Boxes that merely share an edge do not overlap, whereas Contains counts a point on the edge.
bool ChartTagPlacement::Box::Overlaps(const Box& other) const {
    return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
}

ChartTagPlacement::Choice ChartTagPlacement::Choose(
    const std::vector<Box>& candidates, const Box& bounds,
    const std::vector<engine::Vector2>& keepClearPoints, const std::vector<Box>& keepClearBoxes) {
    if (candidates.empty()) {
        throw std::invalid_argument("a tag needs at least one candidate shape");
    }
    std::size_t best = 0;
    std::size_t bestScore = std::numeric_limits<std::size_t>::max();
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        const Box& box = candidates[index];
        std::size_t covered = 0;
        for (const engine::Vector2 point : keepClearPoints) {
            covered += box.Contains(point) ? 1 : 0;
        }
        for (const Box& other : keepClearBoxes) {
            covered += box.Overlaps(other) ? 1 : 0;
        }
        // A box that hangs outside comes after every box inside.
        const std::size_t score = box.Inside(bounds) ? covered : covered + (1U << 20U);
        // A tie keeps the earlier candidate, preserving the preference order. Boxes are scored
        // where they stand, before any shift.
        if (score < bestScore) {
            best = index;
            bestScore = score;
        }
        if (score == 0) {
            break;
        }
    }
    return {best, ShiftInside(candidates[best], bounds)};
}

engine::Vector2 ChartTagPlacement::ShiftInside(const Box& box, const Box& bounds) {
    return {ShiftAlong(box.left, box.right, bounds.left, bounds.right),
            ShiftAlong(box.bottom, box.top, bounds.bottom, bounds.top)};
}

}  // namespace tarnwick
