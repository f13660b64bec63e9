/*
 * Translates SDL key codes into navigation keys through one switch, with some codes sharing a
 * result and unlisted ones giving none.
 */
#include "platform/input/KeyMap.h"

#include <SDL.h>

namespace tarnwick::engine {

std::optional<NavigationKey> NavigationKeyForKeycode(std::int32_t keycode) {
    switch (keycode) {
        case SDLK_ESCAPE:
        // SDL's code for a Back key, which acts like Escape.
        case SDLK_AC_BACK:
            return NavigationKey::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return NavigationKey::Submit;
        case SDLK_LEFT:
            return NavigationKey::Left;
        case SDLK_RIGHT:
            return NavigationKey::Right;
        case SDLK_1:
        case SDLK_KP_1:
            return NavigationKey::Digit1;
        case SDLK_2:
        case SDLK_KP_2:
            return NavigationKey::Digit2;
        case SDLK_3:
        case SDLK_KP_3:
            return NavigationKey::Digit3;
        case SDLK_a:
            return NavigationKey::A;
        case SDLK_b:
            return NavigationKey::B;
        case SDLK_F9:
            return NavigationKey::F9;
        // Tab ends here too: a key code alone lacks the Shift state that separates Next from
        // Previous.
        default:
            return std::nullopt;
    }
}

}  // namespace tarnwick::engine
