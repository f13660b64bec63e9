#pragma once

// The keeper of the profile in play, as the layers below the shell see it: the game manager
// implements it, so the game screen reaches the local player, its running game and the outcome of
// the last high-score update without knowing the shell. It is found among the live singletons.

#include "foundation/MonoSingleton.h"

namespace tarnwick {

class LocalPlayer;

class IProfileHost {
public:
    virtual ~IProfileHost() = default;

    // The live keeper, or nullptr when none exists (the first scene is not loaded).
    static IProfileHost* Current() { return MonoSingleton::FindImplementation<IProfileHost>(); }

    // The profile; nullptr until the keeper has read or made one.
    virtual LocalPlayer* GetLocalPlayer() const = 0;
    // Whether the last high-score update, made when a game was won, improved the best day.
    virtual bool HasNewDayHighScore() const = 0;
};

}  // namespace tarnwick
