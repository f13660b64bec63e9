#pragma once

#include "platform/input/PointerEvent.h"

#include <cstdint>
#include <optional>

namespace tarnwick::engine {

// The navigation key a platform key code (an SDL_Keycode) stands for, or none for keys the game
// does not read. Fullscreen toggling is the window's business and is not mapped here.
std::optional<NavigationKey> NavigationKeyForKeycode(std::int32_t keycode);

}  // namespace tarnwick::engine
