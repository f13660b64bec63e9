/*
 * Works out which pixels differ between two frames from their lists of quads. ChangedArea skips
 * the equal quads at both ends, then joins the bounds of what is left in either list and cuts the
 * result to the screen.
 */
#include "platform/render/FrameChanges.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tarnwick::engine {

bool DrawnQuad::operator==(const DrawnQuad& other) const {
    // SDL_Vertex has no padding: comparing the bytes compares every field.
    return textureId == other.textureId && textureVersion == other.textureVersion &&
           // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): a changed bit is a changed quad
           std::memcmp(corners.data(), other.corners.data(), sizeof(corners)) == 0;
}

PixelArea QuadBounds(const SDL_Vertex* corners) {
    float minX = corners[0].position.x;
    float maxX = minX;
    float minY = corners[0].position.y;
    float maxY = minY;
    for (int index = 0; index < 4; ++index) {
        const SDL_Vertex& corner = corners[index];
        minX = std::min(minX, corner.position.x);
        maxX = std::max(maxX, corner.position.x);
        minY = std::min(minY, corner.position.y);
        maxY = std::max(maxY, corner.position.y);
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) ||
        !std::isfinite(maxY)) {
        return {};
    }
    // The clamp comes before the cast because converting a float outside int's range is undefined.
    // A left edge at 10.4 gives 9 and a right edge at 20.2 gives 22.
    const auto low = [](float value) {
        return static_cast<int>(std::clamp(std::floor(value) - 1.0f, -1e8f, 1e8f));
    };
    const auto high = [](float value) {
        return static_cast<int>(std::clamp(std::ceil(value) + 1.0f, -1e8f, 1e8f));
    };
    return {low(minX), low(minY), high(maxX), high(maxY)};
}

PixelArea ChangedArea(const std::vector<DrawnQuad>& before, const std::vector<DrawnQuad>& after,
                      const PixelArea& screen) {
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t same = 0;
    while (same < shorter && before[same] == after[same]) {
        ++same;
    }
    std::size_t sameAtEnd = 0;
    // Stopping at shorter - same keeps the two runs from counting a quad twice: going from A, A to
    // A, the start takes one A and the other is left as changed.
    while (sameAtEnd < shorter - same &&
           before[before.size() - 1 - sameAtEnd] == after[after.size() - 1 - sameAtEnd]) {
        ++sameAtEnd;
    }
    PixelArea changed;
    // The old frame's quads count too, so that a quad that moved or went away is wiped from where
    // it was.
    for (const std::vector<DrawnQuad>* frame : {&before, &after}) {
        for (std::size_t index = same; index + sameAtEnd < frame->size(); ++index) {
            changed = changed.Union(QuadBounds((*frame)[index].corners.data()));
        }
    }
    return changed.Intersection(screen);
}

}  // namespace tarnwick::engine
