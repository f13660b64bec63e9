#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/LayoutVariant.h"

#include <optional>
#include <vector>

namespace tarnwick::engine {

class ComponentType;
class RectTransform;

// The portrait arrangement of a rectangle, authored beside its RectTransform: each value given
// (anchors, pivot, anchored position, size) replaces the RectTransform's own while the layout
// variant is portrait; the values left out keep the landscape ones. When it wakes it takes the
// landscape values of the fields it overrides from its RectTransform, and puts them back when
// the screen turns landscape again. The anchored position moves by the difference between the
// two arrangements, so a rectangle the game or an animation moves keeps its motion across a
// turn; anchors, pivot and size are set as given.
class PortraitRect : public Component {
public:
    static void DescribeType(ComponentType& type);

    Vector2 anchorMin() const { return portrait_.anchorMin.value_or(Vector2{}); }
    Vector2 anchorMax() const { return portrait_.anchorMax.value_or(Vector2{}); }
    Vector2 pivot() const { return portrait_.pivot.value_or(Vector2{}); }
    Vector2 anchoredPosition() const { return portrait_.anchoredPosition.value_or(Vector2{}); }
    Vector2 size() const { return portrait_.size.value_or(Vector2{}); }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSize(Vector2 value);

    // Takes the landscape values and places the rectangle in the current variant; it runs when
    // the component wakes, and a tool measuring a tree that was built but never woken calls it
    // (such a rectangle is not turned by later changes of the variant).
    void Arrange();
    // Places every arranged portrait rectangle in that variant's arrangement.
    static void ApplyAll(LayoutVariant variant);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The values one arrangement gives; a value left out is not touched.
    struct Placement {
        std::optional<Vector2> anchorMin;
        std::optional<Vector2> anchorMax;
        std::optional<Vector2> pivot;
        std::optional<Vector2> anchoredPosition;
        std::optional<Vector2> size;
    };

    static std::vector<PortraitRect*>& Awoken();
    RectTransform* Rect() const;
    void Apply(LayoutVariant variant);
    // Moves from one arrangement to the other: anchors, pivot and size are set, the anchored
    // position moves by the difference, so a motion under way (a panel sliding in) carries on.
    void Place(const Placement& from, const Placement& to);

    Placement portrait_;
    Placement landscape_;
    bool awoken_ = false;  // arranged: the landscape values are taken
    LayoutVariant placed_ = LayoutVariant::Landscape;
};

}  // namespace tarnwick::engine
