#pragma once

#include "foundation/BaseBehaviour.h"

namespace tarnwick::engine {
class ComponentType;
}

namespace tarnwick {

// A timer that counts frame time by itself and draws its duration at random between two
// authored bounds on every ResetTimer. Until the first ResetTimer its duration is 0, so it
// reads as expired.
class TimerComponent : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    // Draws a new duration uniformly in [minSecTimer, maxSecTimer] and starts counting from 0.
    void ResetTimer();
    bool IsExpired() const { return timer_ <= elapsedTime_; }
    float timer() const { return timer_; }
    float elapsedTime() const { return elapsedTime_; }

    float minSecTimer = 0.0f;
    float maxSecTimer = 1.0f;

protected:
    void Update() override;

private:
    float timer_ = 0.0f;
    float elapsedTime_ = 0.0f;
};

}  // namespace tarnwick
