#pragma once

// Where the patients tag goes on the chart, worked out on screen rectangles: among the tag's
// candidate shapes (the one the epidemic's state asks for first), the first that stays inside
// the chart's bounds and covers none of the points to keep clear (the curve's start and its
// earlier days, the forecast); without one, the one inside the bounds that covers fewest; and
// whichever it is, the shift that keeps it inside the bounds. All in world (canvas) units.

#include "platform/math/Vector2.h"

#include <cstddef>
#include <vector>

namespace tarnwick {

class ChartTagPlacement {
public:
    // A world rectangle.
    struct Box {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        bool Contains(engine::Vector2 point) const;
        bool Inside(const Box& outer) const;
        bool Overlaps(const Box& other) const;
    };
    struct Choice {
        // Index into the candidates.
        std::size_t candidate = 0;
        // To add to the tag's position so that it stays inside the bounds.
        engine::Vector2 shift{};
    };

    // The tag's candidate boxes in preference order, with the tag placed on the curve's end.
    // Throws std::invalid_argument without a candidate.
    static Choice Choose(const std::vector<Box>& candidates, const Box& bounds,
                         const std::vector<engine::Vector2>& keepClearPoints,
                         const std::vector<Box>& keepClearBoxes);

    // The shift that brings `box` inside `bounds` (its left and bottom edges first when it is
    // larger).
    static engine::Vector2 ShiftInside(const Box& box, const Box& bounds);
};

}  // namespace tarnwick
