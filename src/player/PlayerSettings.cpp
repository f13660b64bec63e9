/*
 * Holds the player's settings and copies them to and from a PlayerSettingsData record, where the
 * exact-effects choice alone changes form: an enum here, a name in the record.
 */
#include "player/PlayerSettings.h"

#include "player/PlayerSettingsData.h"

#include <utility>

namespace tarnwick {

bool PlayerSettings::HasLanguageId() const {
    return languageId.has_value() && !languageId->empty();
}

void PlayerSettings::SetLanguageId(std::optional<std::string> newLanguageId) {
    languageId = std::move(newLanguageId);
}

const std::optional<std::string>& PlayerSettings::GetLanguageId() const {
    return languageId;
}

std::unique_ptr<GameData> PlayerSettings::WriteSaveData() const {
    auto data = std::make_unique<PlayerSettingsData>();
    data->skipIntro = skipIntro;
    data->showTutorial = showTutorial;
    data->musicOn = musicOn;
    data->sfxOn = sfxOn;
    data->languageId = languageId;
    data->exactEffects = ExactEffectsName(exactEffects);
    return data;
}

void PlayerSettings::ReadSaveData(const GameData& gameData) {
    // Casting to a reference throws std::bad_cast when the record is of another type, before any
    // setting has been changed.
    const auto& data = dynamic_cast<const PlayerSettingsData&>(gameData);
    skipIntro = data.skipIntro;
    showTutorial = data.showTutorial;
    musicOn = data.musicOn;
    sfxOn = data.sfxOn;
    languageId = data.languageId;
    exactEffects = ExactEffectsFromName(data.exactEffects);
}

}  // namespace tarnwick
