/*
 * Ties the two-look toggle to the player's saved sound-effects setting and the audio channel.
 * Without a local player, neither enabling nor clicking changes anything.
 */
#include "shell/SfxButton.h"

#include "platform/scene/ComponentType.h"
#include "services/AudioManager.h"
#include "shell/GameManager.h"

namespace tarnwick {

void SfxButton::DescribeType(engine::ComponentType& type) {
    ToggleButton::DescribeType(type);
    type.Method("OnClick", &SfxButton::OnClick, "turns the sound effects on or off");
}

void SfxButton::OnEnable() {
    if (GameManager* game = GameManager::instance(); game != nullptr && game->localPlayer) {
        SetState(game->localPlayer->playerSettings.sfxOn);
    }
}

void SfxButton::OnClick() {
    GameManager* game = GameManager::instance();
    if (game == nullptr || !game->localPlayer) {
        return;
    }
    SetState(!state);
    if (AudioManager* audio = AudioManager::instance()) {
        // SetState has already flipped the state, so a click while on stores false and passes true
        // here to mute. The setting is saved even without an audio manager.
        audio->MuteChannel(EAudioChannelType::Sfx, !state);
    }
    game->localPlayer->playerSettings.sfxOn = state;
    game->SavePlayer();
}

}  // namespace tarnwick
