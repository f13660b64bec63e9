#pragma once

// The scene flow as the game below the shell sees it: a port the shell's scene flow implements,
// so that a notice can wait for a screen the player sees without knowing the shell. (Leaving a
// game for the menu goes through the day-turn view.) It is found among the live singletons.

#include "foundation/MonoSingleton.h"

namespace tarnwick {

class IScenesFlow {
public:
    virtual ~IScenesFlow() = default;

    // The live scene flow, or nullptr when none was created (the first scene is not loaded).
    static IScenesFlow* Current() { return MonoSingleton::FindImplementation<IScenesFlow>(); }

    // Whether the menu or the game is up and uncovered: false while the flow has yet to start,
    // during the logo and while the loading panel covers the screen. A flow that does not run
    // (switched off for a scene shown alone) covers nothing, so it answers true.
    virtual bool IsPlayerScreenUp() const = 0;
};

}  // namespace tarnwick
