#pragma once

// When a card let go after a horizontal drag counts as swiped to one side: dragged past a share
// of its width, or flung fast enough that way after a short drag. Anything less springs back.

#include <cstddef>
#include <optional>

namespace tarnwick {

enum class SwipeSide { None, Left, Right };

struct SwipeRule {
    // The share of the card's width a drag must pass to pick.
    float pickFraction = 0.25f;
    // The speed, in card widths per second, at which a shorter drag still picks.
    float flingSpeed = 1.5f;
    // The least share of the width a fling must have covered (a flick, not a jitter).
    float flingMinFraction = 0.06f;

    // `offset` and `velocity` are horizontal, screen right positive, in the card's units.
    SwipeSide Decide(float offset, float velocity, float cardWidth) const;
    // The option a swipe to `side` picks: the one whose button the player sees on that side.
    // The first option stands on the left unless the layout reads right to left.
    static std::optional<std::size_t> OptionOnSide(SwipeSide side, bool rightToLeft);
};

}  // namespace tarnwick
