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
        .Method("ResetBlinkingTimer", &UIBlinkText::ResetBlinkingTimer,
                "starts a new half-period from now");
}

void UIBlinkText::Start() {
    text = gameObject().GetComponent<engine::Text>();
    blinkingTimer = Timer(blinkingRate);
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
    field->SetEnabled(!field->enabled());
    if (field->enabled() && blinkingAudioClip) {
        if (AudioManager* audio = AudioManager::instance()) {
            audio->PlayOneShot(blinkingAudioClip, EAudioChannelType::Sfx);
        }
    }
}

void UIBlinkText::ResetBlinkingTimer() {
    blinkingTimer.ResetElapsedTime();
}

}  // namespace tarnwick
