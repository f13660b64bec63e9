#pragma once

#include "foundation/BaseBehaviour.h"
#include "foundation/Timer.h"
#include "platform/core/Ref.h"

#include <memory>

namespace tarnwick {
namespace engine {
class AudioClip;
class Canvas;
class ComponentType;
}  // namespace engine

// Blinks the canvas of its own scene object for `blinkingDuration` seconds, switching it off or
// on every `blinkingRate` seconds; the blinking always ends with the canvas shown. The tutorial
// adds it to the HUD panels it points at.
class UIBlinkCanvas : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    // Seconds per half-period.
    float blinkingRate = 0.25f;
    float blinkingDuration = 2.0f;
    // Played on the sound-effect channel whenever the canvas reappears; none plays nothing.
    std::shared_ptr<const engine::AudioClip> blinkingAudioClip;
    Timer blinkingTimer;
    Timer durationTimer;
    engine::Ref<engine::Canvas> canvas;

    // Starts another `blinkingDuration` of blinking from now.
    void Reset();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace tarnwick
