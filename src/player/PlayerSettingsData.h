#pragma once

#include "foundation/GameData.h"

#include <optional>
#include <string>

namespace tarnwick {

class PlayerSettingsData : public GameData {
public:
    bool operator==(const PlayerSettingsData&) const = default;

    bool skipIntro = false;
    bool showTutorial = false;
    bool musicOn = false;
    bool sfxOn = false;
    // None or empty: no language chosen yet.
    std::optional<std::string> languageId;
    // "off", "direction" or "exact"; none in profiles older than the setting.
    std::optional<std::string> exactEffects;
};

}  // namespace tarnwick
