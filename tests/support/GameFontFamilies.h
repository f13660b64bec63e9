#pragma once

// The font families the game hands the engine from its shipped languages at boot (the Latin
// family, then the Arabic one), for tests that draw the game's data without booting the game.

#include "platform/ui/TextSystem.h"

namespace tarnwick::testing {

inline void UseTheGamesFontFamilies() {
    engine::TextSystem::Instance().SetFontFamilies({"fonts/NotoSans", "fonts/NotoSansArabicUI"});
}

}  // namespace tarnwick::testing
