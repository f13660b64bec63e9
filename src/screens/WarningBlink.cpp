/*
 * Turns a per-frame danger flag into switching a blinking text on and off, and supplies the day
 * its tick is counted on.
 */
#include "screens/WarningBlink.h"

#include "platform/ui/Text.h"
#include "screens/CurrentGameSession.h"
#include "screens/UIBlinkText.h"
#include "simulation/GameSession.h"

namespace tarnwick {

void ApplyWarningBlink(engine::Text* valueText, UIBlinkText* uiBlinkText, bool inDangerZone,
                       std::int32_t day) {
    if (!inDangerZone) {
        if (uiBlinkText != nullptr) {
            uiBlinkText->SetEnabled(false);
        }
        if (valueText != nullptr) {
            valueText->SetEnabled(true);
        }
        return;
    }
    if (uiBlinkText == nullptr) {
        return;
    }
    // Only the step into danger resets the timer; resetting it every frame would hold the blinking
    // at its start.
    if (!uiBlinkText->enabled()) {
        uiBlinkText->ResetBlinkingTimer();
        uiBlinkText->SetEnabled(true);
    }
    // Called every frame in danger; the text itself drops repeats for the same day.
    uiBlinkText->TickOnceOnDay(day);
}

std::int32_t WarningDay() {
    const GameSession* session = CurrentGameSession();
    return session != nullptr ? session->day : 0;
}

}  // namespace tarnwick
