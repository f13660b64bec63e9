#pragma once

// Ends a start-up timing run: at the end of the first frame in which the menu takes a tap, it
// logs the frame count and stops the application. "Takes a tap" is the one definition the
// start-up figures use: the menu's Play button is shown and interactable, and a tap at its
// centre reaches it through the real hit testing (while the loading panel's cover takes taps,
// they land on the cover).

#include "platform/core/Component.h"

namespace tarnwick {

class InteractiveMenuProbe : public engine::Component {
public:
    // Whether a tap on the menu's Play button would be taken now.
    static bool MenuTakesATap();

protected:
    void LateUpdate() override;
};

}  // namespace tarnwick
