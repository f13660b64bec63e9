/*
 * Places, parents, clears and turns scene objects through their transforms, keeping nothing
 * between calls. Placement writes local values, so where an object ends up depends on its parent.
 * Reparenting instead has the engine hold the world placement, then overrides the parts the caller
 * wants kept local. Both clearing methods walk a snapshot of the children, and creation ends with
 * the same reset that callers can use directly.
 */
#include "foundation/GameObjectUtils.h"

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/SceneManager.h"

#include <utility>
#include <vector>

namespace tarnwick {
namespace {

// Destroying a child removes it from its parent's list (at once for DestroyImmediate, and for
// Destroy when no scene manager defers it), so the list is copied before any is destroyed.
std::vector<engine::GameObject*> DirectChildren(const engine::Transform& transform) {
    std::vector<engine::GameObject*> children;
    for (const auto& child : transform.gameObject().children()) {
        children.push_back(child.get());
    }
    return children;
}

}  // namespace

void GameObjectUtils::ResetTransform(engine::Transform& transform) const {
    transform.SetLocalPosition(engine::Vector3::Zero());
    transform.SetLocalRotation(engine::Quaternion::Identity());
    transform.SetLocalScale(engine::Vector3::One());
}

void GameObjectUtils::SetLocalPosition(engine::Transform& transform, float x, float y,
                                       float z) const {
    transform.SetLocalPosition({x, y, z});
}

void GameObjectUtils::SetLocalRotation(engine::Transform& transform, float x, float y,
                                       float z) const {
    transform.SetLocalRotation(engine::Quaternion::Euler(x, y, z));
}

void GameObjectUtils::SetLocalScale(engine::Transform& transform, float x, float y, float z) const {
    transform.SetLocalScale({x, y, z});
}

engine::GameObject& GameObjectUtils::CreateGameObject(std::string name,
                                                      engine::Transform* parent) const {
    engine::GameObject& created =
        parent != nullptr ? parent->gameObject().CreateChild(std::move(name))
                          : engine::SceneManager::Instance().CreateGameObject(std::move(name));
    // Resetting after parenting makes the values relative to the parent: under a parent at x = 10
    // the new object also sits at x = 10.
    ResetTransform(created.transform());
    return created;
}

void GameObjectUtils::AttachGameObjectToParent(engine::Transform& transform,
                                               engine::Transform* parent, bool retainLocalPosition,
                                               bool retainLocalRotation,
                                               bool retainLocalScale) const {
    // Read before SetParent, which rewrites the local values to hold the world placement. A root
    // at x = 2 put under an unrotated, unscaled parent at x = 10 gets local x = -8; with
    // retainLocalPosition it goes back to 2 and lands at world x = 12.
    const engine::Vector3 localPosition = transform.localPosition();
    const engine::Quaternion localRotation = transform.localRotation();
    const engine::Vector3 localScale = transform.localScale();
    transform.gameObject().SetParent(parent != nullptr ? &parent->gameObject() : nullptr, true);
    if (retainLocalPosition) {
        transform.SetLocalPosition(localPosition);
    }
    if (retainLocalRotation) {
        transform.SetLocalRotation(localRotation);
    }
    if (retainLocalScale) {
        transform.SetLocalScale(localScale);
    }
}

void GameObjectUtils::DetachGameObjectFromParent(engine::Transform& transform) const {
    transform.gameObject().SetParent(nullptr, true);
}

void GameObjectUtils::DestroyAllChildren(engine::Transform& transform) const {
    for (engine::GameObject* child : DirectChildren(transform)) {
        engine::Object::Destroy(child);
    }
}

void GameObjectUtils::DestroyAllChildrenImmediate(engine::Transform& transform) const {
    for (engine::GameObject* child : DirectChildren(transform)) {
        engine::Object::DestroyImmediate(child);
    }
}

bool GameObjectUtils::IsTransformFlipped(const engine::Transform& transform) const {
    // An exact match, so -2 or -0.5 reports false; a parent's mirroring is not considered.
    return transform.localScale().z == -1.0f;
}

void GameObjectUtils::RotateToDirection(engine::GameObject& gameObject,
                                        engine::Vector3 fromNormalizedDirection,
                                        engine::Vector3 toNormalizedDirection) const {
    const float angle = engine::Vector3::Angle(fromNormalizedDirection, toNormalizedDirection);
    // The angle has no direction, so the cross product's y supplies it: from (0, 0, 1) to (1, 0,
    // 0) y is 1 and the turn is about Up, while the reverse gives -1 and Down. Opposite horizontal
    // directions give 0, which counts as positive.
    const float sign =
        engine::Vector3::Cross(fromNormalizedDirection, toNormalizedDirection).y >= 0.0f ? 1.0f
                                                                                         : -1.0f;
    const engine::Vector3 axis =
        angle * sign >= 0.0f ? engine::Vector3::Up() : engine::Vector3::Down();
    gameObject.transform().Rotate(axis, angle);
}

}  // namespace tarnwick
