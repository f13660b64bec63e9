/*
 * Computes a rectangle's size and placement from its parent's rectangle, its anchors, pivot, size
 * and offset. Sizes are not stored: rect() asks the parent for its rectangle, which asks its own
 * parent in turn. The stored values stay as authored in a right-to-left layout, and mirroring is
 * applied only when the local box, translation and rotation are read. Setters write their fields
 * first and then call Changed.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/LayoutDirection.h"

namespace tarnwick::engine {

void RectTransform::DescribeType(ComponentType& type) {
    Transform::DescribeType(type);
    type.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin,
                  "lower-left anchor, a normalized point of the parent's rectangle")
        .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax,
                  "upper-right anchor, a normalized point of the parent's rectangle")
        .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot,
                  "the normalized point of this rectangle that is placed and rotated about")
        .Property("anchoredPosition", &RectTransform::anchoredPosition,
                  &RectTransform::SetAnchoredPosition, "offset of the pivot from the anchor point")
        .Property("size", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta,
                  "size (anchors together) or extra size over the anchored span (anchors apart)")
        .Field("keepChildrenLeftToRight", &RectTransform::keepChildrenLeftToRight,
               "the children keep their left-to-right placement in a right-to-left layout");
}

void RectTransform::Changed() {
    MarkWorldDirty();
    OnTransformChanged();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    anchorMin_ = value;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    anchorMax_ = value;
    Changed();
}

// Sets both anchors before a single Changed, so no half-updated state is announced.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

void RectTransform::SetPivot(Vector2 value) {
    pivot_ = value;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    anchoredPosition_ = value;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    sizeDelta_ = value;
    Changed();
}

// Solves the formula in rect() for sizeDelta. Anchors spanning a parent 800 wide and a wanted
// width of 600 give -200. The result holds for the parent's present size; stretched anchors still
// follow the parent later.
void RectTransform::SetSize(Vector2 size) {
    const Vector2 parent = ParentSize();
    SetSizeDelta({size.x - parent.x * (anchorMax_.x - anchorMin_.x),
                  size.y - parent.y * (anchorMax_.y - anchorMin_.y)});
}

void RectTransform::FillParent() {
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    sizeDelta_ = {0.0f, 0.0f};
    anchoredPosition_ = {0.0f, 0.0f};
    Changed();
}

// Without a RectTransform parent the size is zero, so the anchors add nothing and sizeDelta alone
// is the size.
Vector2 RectTransform::ParentSize() const {
    const Transform* parentTransform = parent();
    const auto* parentRect = dynamic_cast<const RectTransform*>(parentTransform);
    return parentRect != nullptr ? parentRect->rect().size() : Vector2{};
}

Rect RectTransform::rect() const {
    const Vector2 parent = ParentSize();
    const float width = parent.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    const float height = parent.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    // Mirrored, the pivot sits as far from the right edge as it was from the left one, so
    // scaling and rotating about it mirror too.
    const float pivotX = IsMirrored() ? 1.0f - pivot_.x : pivot_.x;
    // The local origin is the pivot: a width of 200 with pivot 0.25 starts at x -50, or at -150
    // when mirrored.
    return {-pivotX * width, -pivot_.y * height, width, height};
}

// The point of the anchored span that the pivot is measured from; a full span with pivot 0.5 gives
// the parent's centre. It uses the authored pivot, as mirroring comes afterwards.
Vector2 RectTransform::AnchorReference() const {
    const auto* parentRect = dynamic_cast<const RectTransform*>(parent());
    if (parentRect == nullptr) {
        return {};
    }
    const Rect area = parentRect->rect();
    const Vector2 low{area.x + area.width * anchorMin_.x, area.y + area.height * anchorMin_.y};
    const Vector2 high{area.x + area.width * anchorMax_.x, area.y + area.height * anchorMax_.y};
    return {low.x + (high.x - low.x) * pivot_.x, low.y + (high.y - low.y) * pivot_.y};
}

bool RectTransform::IsMirrored() const {
    if (!LayoutDirection::IsRightToLeft() ||
        dynamic_cast<const RectTransform*>(parent()) == nullptr) {
        return false;
    }
    // The search starts at the parent, so a rectangle's own flag affects its subtree but not
    // itself. One flagged ancestor at any depth is enough to stop mirroring.
    for (const Transform* ancestor = parent(); ancestor != nullptr; ancestor = ancestor->parent()) {
        const auto* ancestorRect = dynamic_cast<const RectTransform*>(ancestor);
        if (ancestorRect != nullptr && ancestorRect->keepChildrenLeftToRight) {
            return false;
        }
    }
    return true;
}

// Reflects x about the middle of the parent's rectangle: with area.x -100 and width 400, 0 becomes
// 200. Call it only when IsMirrored() is true, which guarantees the parent's type for the
// static_cast.
float RectTransform::MirroredX(float x) const {
    const Rect area = static_cast<const RectTransform*>(parent())->rect();
    return 2.0f * area.x + area.width - x;
}

Vector3 RectTransform::LocalTranslation() const {
    const Vector2 reference = AnchorReference();
    const float x = reference.x + anchoredPosition_.x;
    return {IsMirrored() ? MirroredX(x) : x, reference.y + anchoredPosition_.y, localZ_};
}

Quaternion RectTransform::PlacedRotation() const {
    const Quaternion authored = localRotation();
    if (!IsMirrored()) {
        return authored;
    }
    // Seen in a mirror that swaps left and right, a turn about the y or z axis runs the other
    // way; one about the x axis is unchanged.
    return {authored.x, -authored.y, -authored.z, authored.w};
}

// The inverse of LocalTranslation. Reflecting twice gives back the same x, so MirroredX also turns
// a mirrored position into the authored one.
void RectTransform::AssignLocalPosition(Vector3 position) {
    const Vector2 reference = AnchorReference();
    const float x = IsMirrored() ? MirroredX(position.x) : position.x;
    anchoredPosition_ = {x - reference.x, position.y - reference.y};
    localZ_ = position.z;
}

void RectTransform::AdoptPlacement(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The base gets a zero position because this class keeps its own in anchoredPosition_ and
    // localZ_. The given x and y become the anchored offset directly, with no anchor reference
    // subtracted.
    Transform::AdoptPlacement({0.0f, 0.0f, 0.0f}, rotation, scale);
    anchoredPosition_ = {position.x, position.y};
    localZ_ = position.z;
}

// Clockwise from the bottom left when unrotated; RawImage pairs its texture coordinates with this
// order.
std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Rect local = rect();
    const Matrix4x4& world = localToWorldMatrix();
    return {world.MultiplyPoint({local.x, local.y, 0.0f}),
            world.MultiplyPoint({local.x, local.y + local.height, 0.0f}),
            world.MultiplyPoint({local.x + local.width, local.y + local.height, 0.0f}),
            world.MultiplyPoint({local.x + local.width, local.y, 0.0f})};
}

bool RectTransform::ContainsWorldPoint(Vector2 point) const {
    // Tested in local space, so rotation and scale are accounted for; the resulting local z is
    // ignored.
    const Vector3 local = InverseTransformPoint({point.x, point.y, 0.0f});
    return rect().Contains({local.x, local.y});
}

}  // namespace tarnwick::engine
