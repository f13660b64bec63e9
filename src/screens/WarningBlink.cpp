/*
 * Switches a value between steady and blinking, acting on the blinker only when its state has to
 * change.
 */
#include "screens/WarningBlink.h"

#include "platform/ui/Text.h"
#include "screens/UIBlinkText.h"

namespace tarnwick {

void ApplyWarningBlink(engine::Text* valueText, UIBlinkText* uiBlinkText, bool inDangerZone) {
    if (!inDangerZone) {
        if (uiBlinkText != nullptr) {
            uiBlinkText->SetEnabled(false);
        }
        if (valueText != nullptr) {
            valueText->SetEnabled(true);
        }
        return;
    }
    // Restarting the timer on every call in the danger zone would keep postponing the next blink.
    if (uiBlinkText != nullptr && !uiBlinkText->enabled()) {
        uiBlinkText->ResetBlinkingTimer();
        uiBlinkText->SetEnabled(true);
    }
}

}  // namespace tarnwick
