/*
 * Each frame this either eases a text field between two colours or flips its visibility, and the
 * alpha of blinkingColor picks which. Update drives both. The pulse is mixed anew from ownColor_
 * and pulseTime_ rather than from the field's current colour, so SetOwnColor can change the base
 * in mid-pulse without drift.
 */
#include "screens/UIBlinkText.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"

#include <cmath>

namespace tarnwick {
namespace {

constexpr float PI = 3.14159265f;

}  // namespace

void UIBlinkText::DescribeType(engine::ComponentType& type) {
    type.Field("blinkingRate", &UIBlinkText::blinkingRate, "seconds per half-period")
        .Field("blinkingAudioClip", &UIBlinkText::blinkingAudioClip,
               "tick played when the warning starts, at most once a day (optional)")
        .Field("blinkingColor", &UIBlinkText::blinkingColor,
               "colour at the height of a pulse; transparent hides the text instead")
        .Method("ResetBlinkingTimer", &UIBlinkText::ResetBlinkingTimer,
                "starts a new half-period from now");
}

void UIBlinkText::Awake() {
    text = gameObject().GetComponent<engine::Text>();
    if (const engine::Text* field = text.Get()) {
        ownColor_ = field->color();
    }
}

void UIBlinkText::Start() {
    blinkingTimer = Timer(blinkingRate);
}

void UIBlinkText::Update() {
    const float delta = engine::Time::deltaTime();
    blinkingTimer.Update(delta);
    engine::Text* field = text.Get();
    if (BlinksInColor()) {
        // Wraps after a full there-and-back pulse: at a rate of 0.5 a time of 0.95 plus a delta of
        // 0.1 goes on at 0.05.
        pulseTime_ = std::fmod(pulseTime_ + delta, 2.0f * blinkingRate);
        if (field != nullptr) {
            ShowPulse(*field);
        }
        return;
    }
    if (!blinkingTimer.IsExpired()) {
        return;
    }
    blinkingTimer.ResetElapsedTime();
    if (field != nullptr) {
        field->SetEnabled(!field->enabled());
    }
}

// Undoes both effects, since the field may be tinted or switched off at this moment, and rewinds
// the pulse for the next enabling.
void UIBlinkText::OnDisable() {
    if (engine::Text* field = text.Get()) {
        field->SetColor(ownColor_);
        field->SetEnabled(true);
    }
    pulseTime_ = 0.0f;
}

void UIBlinkText::ResetBlinkingTimer() {
    blinkingTimer.ResetElapsedTime();
    pulseTime_ = 0.0f;
}

void UIBlinkText::TickOnceOnDay(std::int32_t day) {
    if (tickedOnce_ && tickedDay_ == day) {
        return;
    }
    // The day is marked before the clip and the audio manager are checked, so a tick that finds
    // neither still counts for that day.
    tickedOnce_ = true;
    tickedDay_ = day;
    if (!blinkingAudioClip) {
        return;
    }
    if (AudioManager* audio = AudioManager::instance()) {
        audio->PlayOneShot(blinkingAudioClip, EAudioChannelType::Sfx);
    }
}

void UIBlinkText::SetOwnColor(engine::Color color) {
    ownColor_ = color;
    engine::Text* field = text.Get();
    if (field == nullptr) {
        return;
    }
    // A running pulse is mixed again at once, so the plain new colour does not flash at its
    // height.
    if (enabled() && BlinksInColor()) {
        ShowPulse(*field);
    } else if (!enabled()) {
        field->SetColor(color);
    }
}

float UIBlinkText::PulseLevel() const {
    if (!enabled() || !BlinksInColor() || blinkingRate <= 0.0f) {
        return 0.0f;
    }
    // With a rate of 0.5 the level is 0 at 0 s, 0.5 at 0.25 s, 1 at 0.5 s and 0.5 again at 0.75 s.
    return 0.5f - 0.5f * std::cos(PI * pulseTime_ / blinkingRate);
}

bool UIBlinkText::BlinksInColor() const {
    return blinkingColor.a > 0.0f;
}

void UIBlinkText::ShowPulse(engine::Text& field) const {
    field.SetColor(engine::Color::Lerp(ownColor_, blinkingColor, PulseLevel()));
}

}  // namespace tarnwick
