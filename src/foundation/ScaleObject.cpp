/*
 * Resizes a weakly held transform step by step. Start puts it at the initial scale, each Update
 * raises the speed and moves the scale closer to its goal, and IsCompleted decides after the step
 * whether Complete should run.
 */
#include "foundation/ScaleObject.h"

namespace tarnwick {
namespace {

bool AllAtMost(engine::Vector3 a, engine::Vector3 b) {
    return a.x <= b.x && a.y <= b.y && a.z <= b.z;
}

}  // namespace

ScaleObject::ScaleObject(engine::Transform& target, engine::Vector3 startScale,
                         engine::Vector3 endScale, float scaleSpeed, float speedIncrement)
    : targetTransform(&target),
      speed(scaleSpeed),
      acceleration(speedIncrement),
      fromScale_(startScale),
      toScale_(endScale) {}

void ScaleObject::Start() {
    // Set even when the target is gone; the next Update clears it again.
    isScaling_ = true;
    if (engine::Transform* target = targetTransform.Get(); target != nullptr) {
        target->SetLocalScale(fromScale_);
    }
}

void ScaleObject::Update(float deltaTime) {
    if (!isScaling_) {
        return;
    }
    engine::Transform* target = targetTransform.Get();
    if (target == nullptr) {
        isScaling_ = false;
        return;
    }
    if (target->localScale() == toScale_) {
        Complete();
        return;
    }
    // Raised before the step, so the first step is already faster: speed 1 with acceleration 0.5
    // moves at 1.5.
    speed += acceleration;
    target->SetLocalScale(
        engine::Vector3::MoveTowards(target->localScale(), toScale_, speed * deltaTime));
    if (IsCompleted()) {
        Complete();
    }
}

void ScaleObject::Complete() {
    isScaling_ = false;
    if (onCompleted) {
        // A copy, so that a callback that discards this scaler does not pull the function it
        // runs out from under itself.
        const Callback callback = onCompleted;
        callback();
    }
}

bool ScaleObject::IsCompleted() const {
    const engine::Transform* target = targetTransform.Get();
    if (target == nullptr) {
        return false;
    }
    const engine::Vector3 scale = target->localScale();
    if (scale == toScale_) {
        return true;
    }
    // Growing from 1 to 2 on all axes, a scale of 2.1 counts as arrived.
    if (AllAtMost(fromScale_, toScale_) && AllAtMost(toScale_, scale)) {
        return true;
    }
    return AllAtMost(toScale_, fromScale_) && AllAtMost(scale, toScale_);
}

}  // namespace tarnwick
