#pragma once

// The outline the event system draws around the focused button: bands that follow the button's
// rectangle at a distance, with rounded corners (the game's buttons are rounded), placed by the
// button's own transform so the ring moves, scales and turns with it. Made of plain quads, so it
// needs no sprite and shows whatever the button looks like.

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"

namespace tarnwick::engine {

class DrawList;

class FocusRing {
public:
    // Corner radius of the ring's inner edge, at most half the rectangle's shorter side.
    static constexpr float CORNER_RADIUS = 28.0f;

    FocusRing(const Rect& localRect, const Matrix4x4& localToWorld, float gap)
        : rect_(localRect), localToWorld_(localToWorld), gap_(gap) {}

    // Adds the band from `inner` to `outer` canvas units beyond the ring's start (the gap
    // outside the rectangle) in one colour.
    void AddBand(DrawList& list, float inner, float outer, Color color) const;

private:
    Rect rect_;
    Matrix4x4 localToWorld_;
    float gap_;
};

}  // namespace tarnwick::engine
