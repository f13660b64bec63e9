#pragma once

// What changed on screen between two frames, found by comparing the quads each frame drew (in
// drawing order, in output pixels). The quads both frames share at the start and at the end are
// left alone; everything in between, in either frame, is redrawn. One rectangle covers it all: a
// change in one corner and one in the other redraw what lies between them, which is still right,
// only slower. A quad counts as changed when its corners, colours, texture coordinates, texture
// or that texture's pixels (its version) differ.

#include "platform/render/PixelArea.h"

#include <SDL_render.h>

#include <array>
#include <cstdint>
#include <vector>

namespace tarnwick::engine {

// One quad as drawn: its four corners and the texture's identity and version at the time.
struct DrawnQuad {
    std::uint64_t textureId = 0;  // 0: untextured
    std::uint64_t textureVersion = 0;
    std::array<SDL_Vertex, 4> corners{};

    bool operator==(const DrawnQuad& other) const;
};

// Every pixel four corners can touch, with a pixel of margin for edges the rasteriser rounds.
PixelArea QuadBounds(const SDL_Vertex* corners);

// The pixels to redraw so that a screen showing `before` shows `after`, cut to `screen`.
PixelArea ChangedArea(const std::vector<DrawnQuad>& before, const std::vector<DrawnQuad>& after,
                      const PixelArea& screen);

}  // namespace tarnwick::engine
