#pragma once

// The scene flow as the game below the shell sees it: a port the shell's scene flow implements,
// so that a game ending (the player quits, or the game-over dialog closes) can hand the player
// back to the menu without knowing the shell. It is found among the live singletons.

#include "foundation/MonoSingleton.h"

namespace tarnwick {

class IScenesFlow {
public:
    virtual ~IScenesFlow() = default;

    // The live scene flow, or nullptr when none was created (the first scene is not loaded).
    static IScenesFlow* Current() { return MonoSingleton::FindImplementation<IScenesFlow>(); }

    // Covers the screen, takes the main scene down and loads the menu.
    virtual void UnloadingMainScene() = 0;
};

}  // namespace tarnwick
