#pragma once

#include "player/LocalPlayer.h"
#include "shell/GameManager.h"
#include "simulation/GameSession.h"

namespace tarnwick {

// The game the profile is playing: the game manager's local player's session, or nullptr when
// there is no game manager, no profile or no game in progress.
inline GameSession* CurrentGameSession() {
    const GameManager* manager = GameManager::instance();
    if (manager == nullptr || !manager->localPlayer || !manager->localPlayer->HasSession()) {
        return nullptr;
    }
    return manager->localPlayer->gameSession.get();
}

// The profile of the game manager, or nullptr before it has one.
inline const LocalPlayer* CurrentLocalPlayer() {
    const GameManager* manager = GameManager::instance();
    return manager != nullptr ? manager->localPlayer.get() : nullptr;
}

}  // namespace tarnwick
