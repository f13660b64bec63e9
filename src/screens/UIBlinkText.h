#pragma once

#include "foundation/BaseBehaviour.h"
#include "foundation/Timer.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

#include <cstdint>
#include <memory>

namespace tarnwick {
namespace engine {
class AudioClip;
class ComponentType;
class Text;
}  // namespace engine

// Makes the text field of its own scene object warn while enabled. With a `blinkingColor` the
// text pulses: it eases from its own colour to that one and back every two `blinkingRate`
// seconds and is never hidden, so a warned value stays readable however long the warning lasts.
// Without one (fully transparent) the field is switched off and on every `blinkingRate` seconds.
// The tick is not tied to the blinking: the warning asks for it once a day (TickOnceOnDay).
class UIBlinkText : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    // Seconds per half-period.
    float blinkingRate = 0.5f;
    // Played on the sound-effect channel at most once a day; none plays nothing.
    std::shared_ptr<const engine::AudioClip> blinkingAudioClip;
    // The colour at the height of a pulse; fully transparent (the default) hides the text instead.
    engine::Color blinkingColor = engine::Color::Clear();
    Timer blinkingTimer;
    engine::Ref<engine::Text> text;

    // Starts a new half-period from now (a pulse from the text's own colour).
    void ResetBlinkingTimer();
    // Plays the tick unless it was played on `day` already.
    void TickOnceOnDay(std::int32_t day);
    // The colour the text has between pulses and once the warning is over; the HUD's counter
    // tints it while a changed value counts.
    void SetOwnColor(engine::Color color);
    engine::Color ownColor() const { return ownColor_; }
    // How far into its pulse the text is: 0 in its own colour, 1 in the blinking colour.
    float PulseLevel() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // The text gets its own colour back and is shown.
    void OnDisable() override;

private:
    bool BlinksInColor() const;
    void ShowPulse(engine::Text& field) const;

    engine::Color ownColor_ = engine::Color::White();
    // Seconds into the current pulse.
    float pulseTime_ = 0.0f;
    std::int32_t tickedDay_ = -1;
    bool tickedOnce_ = false;
};

}  // namespace tarnwick
