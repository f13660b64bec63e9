#pragma once

// Steps one clip of a legacy Animation by hand, so that it can run on real time, independent of
// the game's time scale, after an optional delay, forward or backward. The owner calls Update from
// its own frame tick; the Animation's own ticking plays no part (the state stays disabled between
// samples).

#include "platform/animation/Animation.h"
#include "platform/core/Ref.h"

#include <string>

namespace tarnwick {

class UIAnimation {
public:
    engine::Ref<engine::Animation> animation;
    std::string animationName;
    // Negative plays backward from the end.
    float speed = 1.0f;
    // Seconds before the clip starts moving.
    float delay = 0.0f;
    // Step by real time rather than the frame time.
    bool ignoreTimeScale = false;
    engine::WrapMode wrapMode = engine::WrapMode::Once;

    float progressionTime = 0.0f;
    float timeAtLastFrame = 0.0f;
    float deltaTime = 0.0f;
    float delayTimer = 0.0f;
    engine::AnimationState* currentAnimationState = nullptr;

    bool isPlaying() const { return isPlaying_; }

    void Play();
    void Stop();
    void Finish();
    void Update();

private:
    void SampleAt(float time);

    bool isPlaying_ = false;
};

}  // namespace tarnwick
