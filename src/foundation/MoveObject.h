#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

#include <functional>
#include <optional>
#include <utility>

namespace tarnwick {

// Moves a transform toward a destination at a constant speed, one step per Update its owner
// calls, in local or world space. Local mode arrives on exact equality (or within the completion
// radius); world mode within MathUtils::EPSILON, since a world position written under a rotated
// or scaled parent does not read back exactly. Completion is reported in the step that arrives.
// The target is held weakly: once it is destroyed the next Update stops the move quietly,
// without the completion callback, and nothing touches the target again.
class MoveObject {
public:
    using Callback = std::function<void()>;

    MoveObject(engine::Transform& target, float moveSpeed, bool localMode);
    MoveObject(engine::Transform& target, engine::Vector3 destination, float moveSpeed,
               bool localMode);
    MoveObject(engine::Transform& target, float moveSpeed, float completionRadius, bool localMode);
    MoveObject(engine::Transform& target, engine::Vector3 destination, float moveSpeed,
               float completionRadius, bool localMode);

    void SetOnCompleted(Callback callback) { onCompleted = std::move(callback); }
    void SetDestination(std::optional<engine::Vector3> destination) {
        destinationPosition_ = destination;
    }
    const std::optional<engine::Vector3>& destinationPosition() const {
        return destinationPosition_;
    }
    bool isMoving() const { return isMoving_; }

    // Starts moving. Without a destination it logs a warning and does not start.
    void Start();
    void Update(float deltaTime);
    // Stops without calling onCompleted.
    void Abort() { isMoving_ = false; }
    // Stops, then calls onCompleted if set.
    void Complete();

    engine::Ref<engine::Transform> targetTransform;
    // Units per second.
    float speed;
    bool isLocal;
    // Completion radius; 0 asks for an exact arrival.
    float distanceFromDestination;
    Callback onCompleted;

private:
    void UpdateLocal(engine::Transform& target, engine::Vector3 destination, float maxStep);
    void UpdateWorld(engine::Transform& target, engine::Vector3 destination, float maxStep);

    std::optional<engine::Vector3> destinationPosition_;
    bool isMoving_ = false;
};

}  // namespace tarnwick
