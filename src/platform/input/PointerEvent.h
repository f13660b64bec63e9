#pragma once

#include "platform/math/Vector2.h"

#include <cstdint>

namespace tarnwick::engine {

// One pointer action (mouse button or finger) in screen pixels, origin at the top-left.
struct PointerEvent {
    enum class Kind { Down, Up, Move };
    Kind kind = Kind::Move;
    Vector2 position{};
    // 0 for the mouse, or the finger's id for touches.
    std::int64_t pointerId = 0;
};

// A key the UI routes to the button that takes it as its shortcut: Escape is Back, Return is
// Submit; the arrows, the digits 1 to 3 and the letters A and B pick among a screen's choices.
// Tab (Next) and Shift+Tab (Previous) move the keyboard focus between the buttons; F9 is a
// function key no button takes: the developer builds read it to open their tools.
enum class NavigationKey {
    Back,
    Submit,
    Left,
    Right,
    Digit1,
    Digit2,
    Digit3,
    A,
    B,
    Next,
    Previous,
    F9
};

}  // namespace tarnwick::engine
