/*
 * Derives a rectangle's far corner and centre from its stored corner and size.
 */
#pragma once

#include "platform/math/Vector2.h"

namespace tarnwick::engine {

// An axis-aligned rectangle: its bottom-left corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so neighbours sharing a border both contain its points, and
    // a zero-size rectangle still contains its own corner.
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace tarnwick::engine
