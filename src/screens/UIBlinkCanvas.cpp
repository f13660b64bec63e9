/*
 * Toggles a canvas on a short repeating timer while a second timer limits the whole effect. Start
 * builds both timers from the public settings, so these must be set before it runs; Update
 * advances them, and Reset rewinds both.
 */
#include "screens/UIBlinkCanvas.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "services/AudioManager.h"

namespace tarnwick {

void UIBlinkCanvas::DescribeType(engine::ComponentType& type) {
    type.Field("blinkingRate", &UIBlinkCanvas::blinkingRate, "seconds per half-period")
        .Field("blinkingDuration", &UIBlinkCanvas::blinkingDuration,
               "seconds of blinking after a start or a Reset")
        .Field("blinkingAudioClip", &UIBlinkCanvas::blinkingAudioClip,
               "tick played each time the canvas reappears (optional)")
        .Method("Reset", &UIBlinkCanvas::Reset, "starts another blinkingDuration of blinking");
}

void UIBlinkCanvas::Start() {
    canvas = gameObject().GetComponent<engine::Canvas>();
    blinkingTimer = Timer(blinkingRate);
    durationTimer = Timer(blinkingDuration);
}

void UIBlinkCanvas::Update() {
    engine::Canvas* target = canvas.Get();
    durationTimer.Update(engine::Time::deltaTime());
    // Expiry alone does not stop the blinking: a hidden canvas waits for one more toggle. With a
    // rate of 0.4 and a duration of 2.1, it goes off at about 2.0, time runs out at 2.1, and it
    // comes back at about 2.4 and stays.
    if (durationTimer.IsExpired() && (target == nullptr || target->enabled())) {
        return;
    }
    blinkingTimer.Update(engine::Time::deltaTime());
    if (!blinkingTimer.IsExpired() || target == nullptr) {
        return;
    }
    blinkingTimer.ResetElapsedTime();
    target->SetEnabled(!target->enabled());
    if (target->enabled() && blinkingAudioClip) {
        if (AudioManager* audio = AudioManager::instance()) {
            audio->PlayOneShot(blinkingAudioClip, EAudioChannelType::Sfx);
        }
    }
}

void UIBlinkCanvas::Reset() {
    blinkingTimer.ResetElapsedTime();
    durationTimer.ResetElapsedTime();
}

}  // namespace tarnwick
