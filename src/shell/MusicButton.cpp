/*
 * Keeps the music toggle, the audio channel and the player's saved setting in step. Enabling the
 * button copies the setting into the toggle; a click goes the other way, from toggle to channel to
 * saved player.
 */
#include "shell/MusicButton.h"

#include "platform/scene/ComponentType.h"
#include "services/AudioManager.h"
#include "shell/GameManager.h"

namespace tarnwick {

void MusicButton::DescribeType(engine::ComponentType& type) {
    ToggleButton::DescribeType(type);
    type.Method("OnClick", &MusicButton::OnClick, "turns the music on or off");
}

void MusicButton::OnEnable() {
    if (GameManager* game = GameManager::instance(); game != nullptr && game->localPlayer) {
        SetState(game->localPlayer->playerSettings.musicOn);
    }
}

// Without a local player the click changes nothing, as there would be nowhere to store it.
void MusicButton::OnClick() {
    GameManager* game = GameManager::instance();
    if (game == nullptr || !game->localPlayer) {
        return;
    }
    SetState(!state);
    if (AudioManager* audio = AudioManager::instance()) {
        // state already holds the new value here: a click while the music is on makes it false, so
        // the channel is muted with true and musicOn is stored as false.
        audio->MuteChannel(EAudioChannelType::Music, !state);
    }
    game->localPlayer->playerSettings.musicOn = state;
    game->SavePlayer();
}

}  // namespace tarnwick
