/*
 * Drives one animation state by setting its normalized time and sampling it by hand. Play looks
 * the state up, poses its starting frame and sets the clock. Each Update works out a time step,
 * spends the delay first, then advances progressionTime by the speed and samples again, looping or
 * stopping at the boundary.
 */
#include "foundation/UIAnimation.h"

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace tarnwick {

void UIAnimation::Play() {
    if (!animation) {
        return;
    }
    currentAnimationState = animation->GetState(animationName);
    if (currentAnimationState == nullptr) {
        engine::Log::Warning("UIAnimation: {} has no clip {}", animation->Describe(),
                             animationName);
        isPlaying_ = false;
        return;
    }
    isPlaying_ = true;
    timeAtLastFrame = 0.0f;
    deltaTime = 0.0f;
    delayTimer = delay;
    // Speed -1 on a 2-second clip starts at 2 and counts down to 0.
    progressionTime = speed >= 0.0f ? 0.0f : currentAnimationState->length();
    animation->Play(animationName);
    currentAnimationState->wrapMode = wrapMode;
    SampleAt(progressionTime);
    // Without this, the first real-time step would span all the time since startup.
    timeAtLastFrame = static_cast<float>(engine::Time::realtimeSinceStartup());
}

void UIAnimation::Update() {
    if (!isPlaying_) {
        return;
    }
    if (!animation || currentAnimationState == nullptr) {
        isPlaying_ = false;
        return;
    }
    if (ignoreTimeScale) {
        const auto now = static_cast<float>(engine::Time::realtimeSinceStartup());
        deltaTime = now - timeAtLastFrame;
        timeAtLastFrame = now;
    } else {
        deltaTime = engine::Time::deltaTime();
    }
    // The update that uses up the delay does not move the clip: a delay of 0.1 with steps of 0.06
    // takes two updates, and the third one moves.
    if (delayTimer > 0.0f) {
        delayTimer -= deltaTime;
        return;
    }
    progressionTime += deltaTime * speed;
    SampleAt(progressionTime);
    const float length = currentAnimationState->length();
    const bool loop = wrapMode == engine::WrapMode::Loop;
    if (speed > 0.0f) {
        if (progressionTime >= length) {
            if (loop) {
                progressionTime = 0.0f;
            } else {
                isPlaying_ = false;
            }
        }
    } else if (progressionTime <= 0.0f) {
        if (loop) {
            progressionTime = length;
        } else {
            isPlaying_ = false;
        }
    }
}

void UIAnimation::Stop() {
    if (!animation) {
        return;
    }
    isPlaying_ = false;
    animation->Stop(animationName);
}

void UIAnimation::Finish() {
    if (!animation) {
        return;
    }
    isPlaying_ = false;
    // Looked up afresh, so Finish works even if Play has not run.
    if (engine::AnimationState* state = animation->GetState(animationName); state != nullptr) {
        currentAnimationState = state;
        SampleAt(state->length());
    }
    animation->Stop(animationName);
}

// The callers make sure currentAnimationState is not null.
void UIAnimation::SampleAt(float time) {
    const float length = currentAnimationState->length();
    currentAnimationState->enabled = true;
    currentAnimationState->SetNormalizedTime(length > 0.0f ? time / length : 0.0f);
    animation->Sample();
    currentAnimationState->enabled = false;
}

}  // namespace tarnwick
