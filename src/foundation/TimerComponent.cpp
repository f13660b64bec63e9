/*
 * Adds each frame's time to a running count, which ResetTimer zeroes as it draws a new duration.
 */
#include "foundation/TimerComponent.h"

#include "platform/random/Random.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Time.h"

namespace tarnwick {

void TimerComponent::DescribeType(engine::ComponentType& type) {
    type.Field("minSecTimer", &TimerComponent::minSecTimer,
               "shortest duration ResetTimer draws, in seconds")
        .Field("maxSecTimer", &TimerComponent::maxSecTimer,
               "longest duration ResetTimer draws, in seconds");
}

void TimerComponent::ResetTimer() {
    timer_ = engine::Random::Range(minSecTimer, maxSecTimer);
    elapsedTime_ = 0.0f;
}

void TimerComponent::Update() {
    // Counting goes on after expiry, so the elapsed time can exceed the duration until the next
    // ResetTimer.
    elapsedTime_ += engine::Time::deltaTime();
}

}  // namespace tarnwick
