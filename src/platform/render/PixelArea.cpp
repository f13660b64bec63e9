/*
 * Joins, cuts and compares rectangles, treating an empty one as covering nothing wherever it lies.
 */
#include "platform/render/PixelArea.h"

#include <algorithm>

namespace tarnwick::engine {

PixelArea PixelArea::Union(const PixelArea& other) const {
    if (other.empty()) {
        return *this;
    }
    if (empty()) {
        return other;
    }
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

PixelArea PixelArea::Intersection(const PixelArea& other) const {
    const PixelArea cut{std::max(left, other.left), std::max(top, other.top),
                        std::min(right, other.right), std::min(bottom, other.bottom)};
    // Empty results all become the zero area so that they compare equal: cutting 0..5 with 8..10
    // gives left 8 and right 5, not a usable rectangle.
    return cut.empty() ? PixelArea{} : cut;
}

bool PixelArea::Contains(const PixelArea& other) const {
    return other.empty() || (left <= other.left && top <= other.top && right >= other.right &&
                             bottom >= other.bottom);
}

}  // namespace tarnwick::engine
