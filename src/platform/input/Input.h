#pragma once

#include "platform/input/PointerEvent.h"

#include <vector>

namespace tarnwick::engine {

// The input of the current frame: pointer actions and navigation keys gathered from the
// platform's events at the start of the frame (or injected by tests, through the same queue),
// consumed by the event system during the frame.
class Input {
public:
    static void QueuePointer(PointerEvent event) { pending_.pointers.push_back(event); }
    static void QueueKey(NavigationKey key) { pending_.keys.push_back(key); }
    // A key went down that is not a navigation key (navigation keys count as key presses too).
    static void QueueKeyPress() { ++pending_.otherKeyPresses; }
    // Makes the queued input the current frame's; called once per frame by the application.
    static void BeginFrame();

    static const std::vector<PointerEvent>& pointerEvents() { return current_.pointers; }
    static const std::vector<NavigationKey>& navigationKeys() { return current_.keys; }
    // Whether any key went down this frame.
    static bool anyKeyPressed() { return !current_.keys.empty() || current_.otherKeyPresses > 0; }
    // Whether a pointer (mouse button or finger) went down this frame.
    static bool anyPointerPressed();
    // The last known mouse position in screen pixels (for hover highlights).
    static Vector2 mousePosition() { return mousePosition_; }
    static bool hasMouse() { return hasMouse_; }

private:
    struct Frame {
        std::vector<PointerEvent> pointers;
        std::vector<NavigationKey> keys;
        int otherKeyPresses = 0;
    };
    // Defined in Input.cpp: a default member initializer of a nested struct is not usable by an
    // inline static member of the enclosing class.
    static Frame pending_;
    static Frame current_;
    static inline Vector2 mousePosition_{};
    static inline bool hasMouse_ = false;
};

}  // namespace tarnwick::engine
