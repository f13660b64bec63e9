// Keys pressed on the keyboard reach the frame's input as navigation keys through the
// application's own event handling: the navigation keys, Escape and the Android back key as Back,
// F9 for the developer tools; unmapped keys and auto-repeats leave no key.

#include "platform/input/Input.h"
#include "support/EngineFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tarnwick::engine {
namespace {

class KeyInputTest : public testing::EngineFixture {
protected:
    // The navigation keys of the frame in which one key went down.
    std::vector<NavigationKey> KeysAfterPressing(SDL_Keycode key, bool repeat = false) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = key;
        EXPECT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        RunFrames(1);
        return Input::navigationKeys();
    }
};

TEST_F(KeyInputTest, KeysBecomeTheFramesNavigationKeys) {
    struct Case {
        SDL_Keycode key = SDLK_UNKNOWN;
        std::optional<NavigationKey> expected;
    };
    for (const Case& c :
         {Case{SDLK_F9, NavigationKey::F9}, Case{SDLK_ESCAPE, NavigationKey::Back},
          Case{SDLK_AC_BACK, NavigationKey::Back}, Case{SDLK_KP_ENTER, NavigationKey::Submit},
          Case{SDLK_RIGHT, NavigationKey::Right}, Case{SDLK_KP_3, NavigationKey::Digit3},
          Case{SDLK_b, NavigationKey::B}, Case{SDLK_F8, std::nullopt}, Case{SDLK_F10, std::nullopt},
          Case{SDLK_F11, std::nullopt}}) {
        const std::vector<NavigationKey> keys = KeysAfterPressing(c.key);
        if (c.expected) {
            EXPECT_EQ(keys, std::vector<NavigationKey>{*c.expected}) << SDL_GetKeyName(c.key);
        } else {
            EXPECT_TRUE(keys.empty()) << SDL_GetKeyName(c.key);
        }
    }
}

TEST_F(KeyInputTest, AHeldKeyCountsOnce) {
    EXPECT_EQ(KeysAfterPressing(SDLK_F9), std::vector<NavigationKey>{NavigationKey::F9});
    EXPECT_TRUE(KeysAfterPressing(SDLK_F9, true).empty());
}

}  // namespace
}  // namespace tarnwick::engine
