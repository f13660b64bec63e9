#pragma once

#include "platform/core/Transform.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

#include <array>

namespace tarnwick::engine {

// The placement of a UI object inside its parent's rectangle: anchors (normalized points of the
// parent's rectangle), a pivot (normalized point of its own), the pivot's offset from the anchor
// point, and a size. With both anchors at one point, `sizeDelta` is the size; with anchors apart
// the size is the anchored span plus `sizeDelta`. Canvas space has its origin at the bottom
// left and y up. The local position is derived from these values, so a parent's resize moves
// its children; setting the local position sets the anchored position. In a right-to-left
// layout (LayoutDirection) the rectangle sits mirrored in its parent: the authored values stay as
// they are and only the derived placement (the pivot's position and side) swaps left and right.
class RectTransform : public Transform {
public:
    static void DescribeType(ComponentType& type);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    // Sets the size whatever the anchors (adjusting sizeDelta).
    void SetSize(Vector2 size);
    // Stretches over the whole parent rectangle.
    void FillParent();

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    // The rectangle's corners in world (root canvas) space: bottom-left, top-left, top-right,
    // bottom-right.
    std::array<Vector3, 4> WorldCorners() const;
    // True when the world-space point lies inside the rectangle (under any rotation or scale).
    bool ContainsWorldPoint(Vector2 point) const;
    // True when this rectangle is placed mirrored: the layout reads right to left, it has a
    // rectangle parent, and no ancestor keeps its children left to right.
    bool IsMirrored() const;

    // The subtree keeps its authored left-to-right placement in a right-to-left layout (a chart
    // whose time runs left to right); this rectangle itself is still placed mirrored.
    bool keepChildrenLeftToRight = false;

protected:
    Vector3 LocalTranslation() const override;
    void AssignLocalPosition(Vector3 position) override;
    Quaternion PlacedRotation() const override;
    void AdoptPlacement(Vector3 position, Quaternion rotation, Vector3 scale) override;

private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;
    // The mirror image of the parent-space x about the parent's vertical centre line.
    float MirroredX(float x) const;
    void Changed();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
    float localZ_ = 0.0f;
};

}  // namespace tarnwick::engine
