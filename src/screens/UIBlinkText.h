#pragma once

#include "foundation/BaseBehaviour.h"
#include "foundation/Timer.h"
#include "platform/core/Ref.h"

#include <memory>

namespace tarnwick {
namespace engine {
class AudioClip;
class ComponentType;
class Text;
}  // namespace engine

// Blinks the text field of its own scene object while enabled: every `blinkingRate` seconds the
// field is switched off or on, with an optional tick each time it comes back.
class UIBlinkText : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    // Seconds per half-period.
    float blinkingRate = 0.5f;
    // Played on the sound-effect channel whenever the text reappears; none plays nothing.
    std::shared_ptr<const engine::AudioClip> blinkingAudioClip;
    Timer blinkingTimer;
    engine::Ref<engine::Text> text;

    // Starts a new half-period from now.
    void ResetBlinkingTimer();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace tarnwick
