#pragma once

#include "platform/math/Vector2.h"

namespace tarnwick::engine {

// A component that follows a pointer dragged across it (a card swiped aside). The event system
// starts a drag once a held pointer has moved past a small slop from where it went down on the
// component or one of its children; the button pressed there is then let go without a click.
// Positions are screen pixels, origin at the top-left.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    // Whether a drag may start now (a card that is still sliding in says no).
    virtual bool AcceptsDrag() const { return true; }
    virtual void OnBeginDrag(Vector2 pressPosition, Vector2 position) = 0;
    virtual void OnDrag(Vector2 position) = 0;
    virtual void OnEndDrag(Vector2 position) = 0;
};

}  // namespace tarnwick::engine
