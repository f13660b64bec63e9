#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

#include <functional>
#include <utility>

namespace tarnwick {

// Scales a transform's local scale from one scale toward another, one step per Update its owner
// calls. The speed grows by `acceleration` on every Update call (not per second) and is never
// reset, so a second run starts at the speed the first one reached. The target is held weakly:
// once it is destroyed the next Update stops the scaling quietly, without the completion
// callback, and nothing touches the target again.
class ScaleObject {
public:
    using Callback = std::function<void()>;

    ScaleObject(engine::Transform& target, engine::Vector3 startScale, engine::Vector3 endScale,
                float scaleSpeed, float speedIncrement);

    void SetOnCompleted(Callback callback) { onCompleted = std::move(callback); }
    engine::Vector3 fromScale() const { return fromScale_; }
    void SetFromScale(engine::Vector3 scale) { fromScale_ = scale; }
    engine::Vector3 toScale() const { return toScale_; }
    void SetToScale(engine::Vector3 scale) { toScale_ = scale; }
    bool isScaling() const { return isScaling_; }

    // Sets the local scale to fromScale and starts scaling.
    void Start();
    void Update(float deltaTime);
    // Stops without calling onCompleted.
    void Abort() { isScaling_ = false; }
    // Stops, then calls onCompleted if set.
    void Complete();
    // At toScale exactly, or past it on every axis when all axes change the same way (all grow
    // or all shrink). A change that grows some axes and shrinks others arrives only exactly.
    // False once the target is gone.
    bool IsCompleted() const;

    engine::Ref<engine::Transform> targetTransform;
    // Scale units per second.
    float speed;
    // Added to speed on every Update call.
    float acceleration;
    Callback onCompleted;

private:
    engine::Vector3 fromScale_;
    engine::Vector3 toScale_;
    bool isScaling_ = false;
};

}  // namespace tarnwick
