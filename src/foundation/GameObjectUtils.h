#pragma once

#include "foundation/Singleton.h"
#include "platform/math/Vector3.h"

#include <string>

namespace tarnwick::engine {
class GameObject;
class Transform;
}  // namespace tarnwick::engine

namespace tarnwick {

// Helpers for placing, parenting and clearing scene objects.
class GameObjectUtils : public SingletonOf<GameObjectUtils> {
public:
    // Local position zero, local rotation identity, local scale one.
    void ResetTransform(engine::Transform& transform) const;
    void SetLocalPosition(engine::Transform& transform, float x, float y, float z) const;
    // Euler angles in degrees.
    void SetLocalRotation(engine::Transform& transform, float x, float y, float z) const;
    void SetLocalScale(engine::Transform& transform, float x, float y, float z) const;

    // A new empty object with a reset transform, under `parent`, or a root of the active scene
    // when `parent` is null.
    engine::GameObject& CreateGameObject(std::string name, engine::Transform* parent) const;
    // Reparents `transform` under `parent` (a root of its scene when null) keeping its world
    // placement, then puts back each local value whose flag is set.
    void AttachGameObjectToParent(engine::Transform& transform, engine::Transform* parent,
                                  bool retainLocalPosition, bool retainLocalRotation,
                                  bool retainLocalScale) const;
    // Makes the object a root of its scene, keeping its world placement.
    void DetachGameObjectFromParent(engine::Transform& transform) const;
    // Requests the destruction of every direct child; they go at the end of the frame.
    void DestroyAllChildren(engine::Transform& transform) const;
    // Destroys every direct child now.
    void DestroyAllChildrenImmediate(engine::Transform& transform) const;
    // Mirrored along z: local scale z is exactly -1.
    bool IsTransformFlipped(const engine::Transform& transform) const;
    // Turns the object about its own vertical axis by the angle between the two directions,
    // toward `toNormalizedDirection`.
    void RotateToDirection(engine::GameObject& gameObject, engine::Vector3 fromNormalizedDirection,
                           engine::Vector3 toNormalizedDirection) const;
};

}  // namespace tarnwick
