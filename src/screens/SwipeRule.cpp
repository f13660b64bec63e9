/*
 * Turns a released drag into a side, and that side into an option index, using nothing but its
 * thresholds and arguments.
 */
#include "screens/SwipeRule.h"

#include <cmath>

namespace tarnwick {

SwipeSide SwipeRule::Decide(float offset, float velocity, float cardWidth) const {
    if (cardWidth <= 0.0f || offset == 0.0f) {
        return SwipeSide::None;
    }
    const SwipeSide side = offset < 0.0f ? SwipeSide::Left : SwipeSide::Right;
    const float distance = std::fabs(offset);
    if (distance >= pickFraction * cardWidth) {
        return side;
    }
    const bool flungThatWay = (velocity < 0.0f) == (offset < 0.0f);
    // With the defaults and a width of 400, a drag of 30 at speed 700 picks: it misses 100 but
    // passes 24 and 600.
    if (flungThatWay && std::fabs(velocity) >= flingSpeed * cardWidth &&
        distance >= flingMinFraction * cardWidth) {
        return side;
    }
    return SwipeSide::None;
}

std::optional<std::size_t> SwipeRule::OptionOnSide(SwipeSide side, bool rightToLeft) {
    if (side == SwipeSide::None) {
        return std::nullopt;
    }
    const bool left = side == SwipeSide::Left;
    return left != rightToLeft ? 0 : 1;
}

}  // namespace tarnwick
