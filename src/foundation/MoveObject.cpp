/*
 * Steps a weakly held transform toward an optional destination, once per Update. Start arms the
 * move only if a destination is set. Update then rechecks the target and the destination on every
 * call, since either can go away mid-move, and hands a step of speed times deltaTime to the local
 * or the world variant. Both variants finish through Complete, which callers may also invoke
 * directly to end a move early.
 */
#include "foundation/MoveObject.h"

#include "foundation/MathUtils.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

#include <utility>

namespace tarnwick {

// A completion radius of 0 selects the default arrival test of the mode in use.
MoveObject::MoveObject(engine::Transform& target, float moveSpeed, bool localMode)
    : MoveObject(target, moveSpeed, 0.0f, localMode) {}

MoveObject::MoveObject(engine::Transform& target, engine::Vector3 destination, float moveSpeed,
                       bool localMode)
    : MoveObject(target, destination, moveSpeed, 0.0f, localMode) {}

MoveObject::MoveObject(engine::Transform& target, float moveSpeed, float completionRadius,
                       bool localMode)
    : targetTransform(&target),
      speed(moveSpeed),
      isLocal(localMode),
      distanceFromDestination(completionRadius) {}

MoveObject::MoveObject(engine::Transform& target, engine::Vector3 destination, float moveSpeed,
                       float completionRadius, bool localMode)
    : MoveObject(target, moveSpeed, completionRadius, localMode) {
    // The delegated constructor leaves the destination unset, so it is filled in here.
    destinationPosition_ = destination;
}

void MoveObject::Start() {
    if (!destinationPosition_) {
        engine::Transform* target = targetTransform.Get();
        engine::Log::Warning(
            "MoveObject on {} started without a destination; it stays in place",
            target != nullptr ? target->gameObject().Path() : "a destroyed object");
        isMoving_ = false;
        return;
    }
    isMoving_ = true;
}

void MoveObject::Update(float deltaTime) {
    if (!isMoving_) {
        return;
    }
    engine::Transform* target = targetTransform.Get();
    if (target == nullptr) {
        isMoving_ = false;
        return;
    }
    // SetDestination accepts an empty optional, so a destination that Start saw may be gone by
    // now.
    if (!destinationPosition_) {
        engine::Log::Warning("MoveObject on {} lost its destination while moving; it stops",
                             target->gameObject().Path());
        isMoving_ = false;
        return;
    }
    if (isLocal) {
        UpdateLocal(*target, *destinationPosition_, speed * deltaTime);
    } else {
        UpdateWorld(*target, *destinationPosition_, speed * deltaTime);
    }
}

void MoveObject::UpdateLocal(engine::Transform& target, engine::Vector3 destination,
                             float maxStep) {
    if (target.localPosition() == destination) {
        Complete();
        return;
    }
    const engine::Vector3 next =
        engine::Vector3::MoveTowards(target.localPosition(), destination, maxStep);
    target.SetLocalPosition(next);
    // The radius is tested only after a step, so a move that begins inside it still moves once:
    // 0.3 away with a radius of 0.5 and a step of 0.1, it goes to 0.2 away and then completes.
    const bool arrived =
        distanceFromDestination > 0.0f
            ? engine::Vector3::Distance(next, destination) <= distanceFromDestination
            : next == destination;
    if (arrived) {
        Complete();
    }
}

void MoveObject::UpdateWorld(engine::Transform& target, engine::Vector3 destination,
                             float maxStep) {
    if (engine::Vector3::Distance(target.position(), destination) <= MathUtils::EPSILON) {
        Complete();
        return;
    }
    target.SetPosition(engine::Vector3::MoveTowards(target.position(), destination, maxStep));
    // The position as it reads back, which under a transformed parent is not exactly what was
    // written.
    const float remaining = engine::Vector3::Distance(target.position(), destination);
    // Without a radius, world mode falls back to EPSILON, because the position read back may never
    // equal the destination.
    const float radius =
        distanceFromDestination > 0.0f ? distanceFromDestination : MathUtils::EPSILON;
    if (remaining <= radius) {
        Complete();
    }
}

void MoveObject::Complete() {
    // Cleared before the callback, so that a callback that calls Start again keeps its new move.
    // No member is touched once the callback returns.
    isMoving_ = false;
    if (onCompleted) {
        // A copy, so that a callback that discards this mover does not pull the function it runs
        // out from under itself.
        const Callback callback = onCompleted;
        callback();
    }
}

}  // namespace tarnwick
