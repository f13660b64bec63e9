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

// A key the UI routes: Escape goes to the screen's back action, Return to its default button.
enum class NavigationKey { Back, Submit };

}  // namespace tarnwick::engine
