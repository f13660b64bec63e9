#pragma once

#include "foundation/BaseBehaviour.h"
#include "foundation/Timer.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

#include <memory>

namespace tarnwick {
namespace engine {
class AudioClip;
class ComponentType;
class Text;
}  // namespace engine

// Blinks the text field of its own scene object while enabled: every `blinkingRate` seconds the
// field is switched off or on, with an optional tick each time it comes back. A text that must
// stay readable while it warns (a warning that can last for days) is given a `blinkingColor`
// instead: it then alternates between its own colour and that one and is never hidden.
class UIBlinkText : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    // Seconds per half-period.
    float blinkingRate = 0.5f;
    // Played on the sound-effect channel whenever the text reappears; none plays nothing.
    std::shared_ptr<const engine::AudioClip> blinkingAudioClip;
    // The colour of the off half-periods; fully transparent (the default) hides the text instead.
    engine::Color blinkingColor = engine::Color::Clear();
    Timer blinkingTimer;
    engine::Ref<engine::Text> text;

    // Starts a new half-period from now.
    void ResetBlinkingTimer();

protected:
    void Start() override;
    void Update() override;
    // A text left in its blinking colour gets its own colour back.
    void OnDisable() override;

private:
    bool BlinksInColor() const;
    // Switches to the other half-period; true when the text has just come back.
    bool Toggle(engine::Text& field);

    engine::Color ownColor_ = engine::Color::White();
    bool showingBlinkingColor_ = false;
};

}  // namespace tarnwick
