#pragma once

// The profile in play and its running game, as the game screen finds them: through the keeper of
// the profile (IProfileHost), which the shell provides.

#include "player/IProfileHost.h"
#include "player/LocalPlayer.h"
#include "simulation/GameSession.h"

namespace tarnwick {

// The profile of the keeper, or nullptr before there is one.
inline LocalPlayer* CurrentLocalPlayer() {
    const IProfileHost* host = IProfileHost::Current();
    return host != nullptr ? host->GetLocalPlayer() : nullptr;
}

// The game the profile is playing, or nullptr when there is no keeper, no profile or no game in
// progress.
inline GameSession* CurrentGameSession() {
    LocalPlayer* player = CurrentLocalPlayer();
    return player != nullptr && player->HasSession() ? player->gameSession.get() : nullptr;
}

}  // namespace tarnwick
