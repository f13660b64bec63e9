/*
 * Moves the queued input into the current frame, so anything queued while a frame runs waits for
 * the next BeginFrame.
 */
#include "platform/input/Input.h"

namespace tarnwick::engine {

Input::Frame Input::pending_;
Input::Frame Input::current_;

void Input::BeginFrame() {
    current_ = std::move(pending_);
    // The move merely copies otherKeyPresses, so without this reset old key presses would count
    // again.
    pending_ = Frame{};
    for (const PointerEvent& event : current_.pointers) {
        if (event.pointerId == 0) {
            mousePosition_ = event.position;
            hasMouse_ = true;
        }
    }
}

bool Input::anyPointerPressed() {
    for (const PointerEvent& event : current_.pointers) {
        if (event.kind == PointerEvent::Kind::Down) {
            return true;
        }
    }
    return false;
}

}  // namespace tarnwick::engine
