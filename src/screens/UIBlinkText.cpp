/*
 * Alternates a text between two states on a repeating timer, either hidden and shown or in two
 * colours, depending on the alpha of blinkingColor. Start reads the rate and remembers the text's
 * colour, Update calls Toggle at each expiry, and OnDisable undoes a colour change.
 */
#include "screens/UIBlinkText.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"

namespace tarnwick {

void UIBlinkText::DescribeType(engine::ComponentType& type) {
    type.Field("blinkingRate", &UIBlinkText::blinkingRate, "seconds per half-period")
        .Field("blinkingAudioClip", &UIBlinkText::blinkingAudioClip,
               "tick played each time the text reappears (optional)")
        .Field("blinkingColor", &UIBlinkText::blinkingColor,
               "colour of the off half-periods; transparent hides the text instead")
        .Method("ResetBlinkingTimer", &UIBlinkText::ResetBlinkingTimer,
                "starts a new half-period from now");
}

void UIBlinkText::Start() {
    text = gameObject().GetComponent<engine::Text>();
    blinkingTimer = Timer(blinkingRate);
    if (const engine::Text* field = text.Get()) {
        // In colour mode this value is written back at every return, so a colour given to the text
        // after Start is lost.
        ownColor_ = field->color();
    }
}

void UIBlinkText::Update() {
    blinkingTimer.Update(engine::Time::deltaTime());
    if (!blinkingTimer.IsExpired()) {
        return;
    }
    blinkingTimer.ResetElapsedTime();
    engine::Text* field = text.Get();
    if (field == nullptr) {
        return;
    }
    if (Toggle(*field) && blinkingAudioClip) {
        if (AudioManager* audio = AudioManager::instance()) {
            audio->PlayOneShot(blinkingAudioClip, EAudioChannelType::Sfx);
        }
    }
}

void UIBlinkText::OnDisable() {
    engine::Text* field = text.Get();
    if (showingBlinkingColor_ && field != nullptr) {
        field->SetColor(ownColor_);
    }
    // Cleared so that blinking resumes with the blinking colour after the text is enabled again.
    showingBlinkingColor_ = false;
}

void UIBlinkText::ResetBlinkingTimer() {
    blinkingTimer.ResetElapsedTime();
}

bool UIBlinkText::BlinksInColor() const {
    return blinkingColor.a > 0.0f;
}

// At a rate of 0.5 the first call, after half a second, hides or recolours the text and returns
// false; the second, at one second, brings it back and returns true, which is when the tick plays.
bool UIBlinkText::Toggle(engine::Text& field) {
    if (!BlinksInColor()) {
        field.SetEnabled(!field.enabled());
        return field.enabled();
    }
    showingBlinkingColor_ = !showingBlinkingColor_;
    field.SetColor(showingBlinkingColor_ ? blinkingColor : ownColor_);
    return !showingBlinkingColor_;
}

}  // namespace tarnwick
