/*
 * Stores a local placement and derives the world one on demand. The local setters write a field,
 * mark the world matrix dirty here and down the hierarchy, then call OnTransformChanged; the next
 * localToWorldMatrix read recomputes it, bringing stale ancestors up to date first. The world
 * setters convert through the parent and end in the local setters, so they take the same path.
 * Parent, child and sibling calls are passed to the GameObject.
 */
#include "platform/core/Transform.h"

#include "platform/core/ChangeTracker.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick::engine {

void Transform::DescribeType(ComponentType& type) {
    type.Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition,
                  "position relative to the parent")
        .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles,
                  "rotation relative to the parent, Euler angles in degrees")
        .Property("localScale", &Transform::localScale, &Transform::SetLocalScale,
                  "scale relative to the parent");
}

// Goes through the virtual AssignLocalPosition so a derived transform can store the value in its
// own terms; the hook runs last, once the matrix is marked stale.
void Transform::SetLocalPosition(Vector3 position) {
    AssignLocalPosition(position);
    MarkWorldDirty();
    OnTransformChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    localRotation_ = rotation;
    MarkWorldDirty();
    OnTransformChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    MarkWorldDirty();
    OnTransformChanged();
}

// Unlike the setters, this writes the fields directly and does not call OnTransformChanged.
void Transform::AdoptPlacement(Vector3 position, Quaternion rotation, Vector3 scale) {
    localPosition_ = position;
    localRotation_ = rotation;
    localScale_ = scale;
    MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
    // Must precede the early return, so that moving an already dirty transform still registers as
    // a change.
    ChangeTracker::Touch();
    if (worldDirty_) {
        return;  // every descendant of a dirty transform is dirty already
    }
    worldDirty_ = true;
    for (const auto& child : gameObject().children()) {
        child->transform().MarkWorldDirty();
    }
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        const Matrix4x4 local = Matrix4x4::TRS(LocalTranslation(), PlacedRotation(), localScale_);
        const Transform* parentTransform = parent();
        // The parent's call refreshes its own matrix first, so a clean transform never sits below
        // a dirty one; the early return in MarkWorldDirty depends on that. With a parent at x = 10
        // and scale 2, a child at local x = 1 lands at 10 + 2 * 1 = 12.
        localToWorld_ =
            parentTransform != nullptr ? parentTransform->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    // The reference is to the cache itself, so its contents change when the matrix is recomputed
    // after a later move.
    return localToWorld_;
}

Vector3 Transform::position() const {
    const Matrix4x4& matrix = localToWorldMatrix();
    // The translation is the last column of the matrix.
    return {matrix(0, 3), matrix(1, 3), matrix(2, 3)};
}

Quaternion Transform::rotation() const {
    const Transform* parentTransform = parent();
    // Multiplied up the chain on each call rather than read from the matrix, where scale is mixed
    // into the rotation part.
    return parentTransform != nullptr ? parentTransform->rotation() * PlacedRotation()
                                      : PlacedRotation();
}

Vector3 Transform::lossyScale() const {
    const Transform* parentTransform = parent();
    return parentTransform != nullptr ? Vector3::Scale(parentTransform->lossyScale(), localScale_)
                                      : localScale_;
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parentTransform = parent();
    // Undoes the parent's placement: under a parent at x = 10 with scale 2, world x = 12 is stored
    // as (12 - 10) / 2 = 1.
    SetLocalPosition(parentTransform != nullptr ? parentTransform->InverseTransformPoint(position)
                                                : position);
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parentTransform = parent();
    SetLocalRotation(parentTransform != nullptr
                         ? Quaternion::Inverse(parentTransform->rotation()) * rotation
                         : rotation);
}

void Transform::Rotate(Vector3 axis, float degrees) {
    // Multiplying on the right applies the turn in the object's own axes; on the left it would
    // turn about the parent's.
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
}

Transform* Transform::parent() const {
    GameObject* parentObject = gameObject().parent();
    return parentObject != nullptr ? &parentObject->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    gameObject().SetParent(parent != nullptr ? &parent->gameObject() : nullptr, worldPositionStays);
}

std::size_t Transform::childCount() const {
    return gameObject().childCount();
}

Transform& Transform::GetChild(std::size_t index) const {
    return gameObject().GetChild(index).transform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = gameObject().Find(path);
    return found != nullptr ? &found->transform() : nullptr;
}

std::size_t Transform::GetSiblingIndex() const {
    return gameObject().GetSiblingIndex();
}

void Transform::SetSiblingIndex(std::size_t index) {
    gameObject().SetSiblingIndex(index);
}

void Transform::SetAsLastSibling() {
    // The cast gives the largest size_t, an index beyond any real child, to mean the end.
    gameObject().SetSiblingIndex(static_cast<std::size_t>(-1));
}

}  // namespace tarnwick::engine
