#pragma once

namespace tarnwick::engine {

// A rectangle of output pixels, right and bottom edges excluded.
struct PixelArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static PixelArea Whole(int width, int height) { return {0, 0, width, height}; }
    bool empty() const { return right <= left || bottom <= top; }
    int width() const { return empty() ? 0 : right - left; }
    int height() const { return empty() ? 0 : bottom - top; }
    bool operator==(const PixelArea& other) const = default;
    // The smallest rectangle holding both (an empty one adds nothing).
    PixelArea Union(const PixelArea& other) const;
    PixelArea Intersection(const PixelArea& other) const;
    bool Overlaps(const PixelArea& other) const { return !Intersection(other).empty(); }
    bool Contains(const PixelArea& other) const;
};

}  // namespace tarnwick::engine
