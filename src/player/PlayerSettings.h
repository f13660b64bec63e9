#pragma once

#include "foundation/ISavable.h"
#include "player/EExactEffects.h"
#include "services/ILanguageSetting.h"

#include <optional>
#include <string>

namespace tarnwick {

// The player's switches and chosen language, held by the local player and kept in the save.
class PlayerSettings : public ISavable, public ILanguageSetting {
public:
    // The intro cinematic has been seen: Play goes straight to the game.
    bool skipIntro = false;
    // The next new game starts with the tutorial phase.
    bool showTutorial = true;
    bool musicOn = true;
    bool sfxOn = true;
    // What the option buttons tell about the options' effects.
    EExactEffects exactEffects = EExactEffects::DIRECTION;
    // None or empty: no language chosen yet.
    std::optional<std::string> languageId;

    bool HasLanguageId() const;
    void SetLanguageId(std::optional<std::string> newLanguageId) override;
    const std::optional<std::string>& GetLanguageId() const override;

    std::unique_ptr<GameData> WriteSaveData() const override;
    // `gameData` must be a PlayerSettingsData.
    void ReadSaveData(const GameData& gameData) override;
};

}  // namespace tarnwick
