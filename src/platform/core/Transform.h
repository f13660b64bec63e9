#pragma once

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <string_view>

namespace tarnwick::engine {

class ComponentType;

// The placement of a scene object: local position, rotation and scale relative to its parent,
// and the world placement derived from them. The hierarchy itself lives on the GameObject; the
// transform offers it in the same words (parent, children, find).
// The world matrix is cached and recomputed only after the object or an ancestor moved.
class Transform : public Component {
public:
    static void DescribeType(ComponentType& type);

    Vector3 localPosition() const { return LocalTranslation(); }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    void SetLocalScale(Vector3 scale);

    Vector3 position() const;
    Quaternion rotation() const;
    // The world scale as the product of the scales up the chain (exact without skew).
    Vector3 lossyScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);

    // Rotates by `degrees` about `axis` given in the object's own space.
    void Rotate(Vector3 axis, float degrees);

    Vector3 up() const { return rotation() * Vector3::Up(); }
    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 point) const {
        return localToWorldMatrix().MultiplyPoint(point);
    }
    Vector3 InverseTransformPoint(Vector3 point) const {
        return worldToLocalMatrix().MultiplyPoint(point);
    }

    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform& GetChild(std::size_t index) const;
    // A descendant by name or by a path of names separated by '/'; nullptr if none.
    Transform* Find(std::string_view path) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

protected:
    // Called after the local placement changed, for derived transforms that track layout.
    virtual void OnTransformChanged() {}
    // The translation relative to the parent; a layout transform derives it from its anchors.
    virtual Vector3 LocalTranslation() const { return localPosition_; }
    virtual void AssignLocalPosition(Vector3 position) { localPosition_ = position; }
    // The rotation the placement uses; a layout transform may mirror the authored one.
    virtual Quaternion PlacedRotation() const { return localRotation_; }
    // The world matrix of this transform and its descendants must be recomputed.
    void MarkWorldDirty();
    // Takes over the placement of the plain transform it replaces; a layout transform reads the
    // old local position as its offset from the anchors.
    virtual void AdoptPlacement(Vector3 position, Quaternion rotation, Vector3 scale);

private:
    friend class GameObject;
    friend class LayoutDirection;

    Vector3 localPosition_ = Vector3::Zero();
    Quaternion localRotation_ = Quaternion::Identity();
    Vector3 localScale_ = Vector3::One();
    mutable Matrix4x4 localToWorld_;
    mutable bool worldDirty_ = true;
};

}  // namespace tarnwick::engine
