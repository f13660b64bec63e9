/*
 * Stores two sets of optional values and moves the RectTransform from one to the other. Arrange
 * saves the landscape side once, Awake then lists the component, and ApplyAll walks that list when
 * the variant changes. Apply tracks which set is in place, and Place does the writing.
 */
#include "platform/ui/PortraitRect.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace tarnwick::engine {

void PortraitRect::DescribeType(ComponentType& type) {
    type.Property("anchorMin", &PortraitRect::anchorMin, &PortraitRect::SetAnchorMin,
                  "lower-left anchor in portrait")
        .Property("anchorMax", &PortraitRect::anchorMax, &PortraitRect::SetAnchorMax,
                  "upper-right anchor in portrait")
        .Property("pivot", &PortraitRect::pivot, &PortraitRect::SetPivot, "pivot in portrait")
        .Property("anchoredPosition", &PortraitRect::anchoredPosition,
                  &PortraitRect::SetAnchoredPosition, "offset of the pivot in portrait")
        .Property("size", &PortraitRect::size, &PortraitRect::SetSize,
                  "size (or extra size over the anchored span) in portrait");
}

// Like the setters below, this stores the value and leaves the rectangle alone. Set it before
// Arrange, which saves landscape values just for the fields given by then.
void PortraitRect::SetAnchorMin(Vector2 value) {
    portrait_.anchorMin = value;
}

void PortraitRect::SetAnchorMax(Vector2 value) {
    portrait_.anchorMax = value;
}

void PortraitRect::SetPivot(Vector2 value) {
    portrait_.pivot = value;
}

void PortraitRect::SetAnchoredPosition(Vector2 value) {
    portrait_.anchoredPosition = value;
}

void PortraitRect::SetSize(Vector2 value) {
    portrait_.size = value;
}

// Holds plain pointers that own nothing; OnDestroy must remove each one before its component goes
// away.
std::vector<PortraitRect*>& PortraitRect::Awoken() {
    static std::vector<PortraitRect*> awoken;
    return awoken;
}

RectTransform* PortraitRect::Rect() const {
    return dynamic_cast<RectTransform*>(&gameObject().transform());
}

void PortraitRect::Awake() {
    Arrange();
    // False when Arrange found no RectTransform; such a component stays off the list.
    if (awoken_) {
        Awoken().push_back(this);
    }
}

void PortraitRect::Arrange() {
    if (awoken_) {
        return;
    }
    RectTransform* rect = Rect();
    if (rect == nullptr) {
        Log::Warning("PortraitRect on \"{}\" has no RectTransform to place", gameObject().name());
        return;
    }
    // Saves the authored value just where portrait overrides it, so going back to landscape leaves
    // the other fields untouched.
    auto keep = [](const std::optional<Vector2>& given, Vector2 authored) {
        return given ? std::optional<Vector2>{authored} : std::nullopt;
    };
    landscape_ = {keep(portrait_.anchorMin, rect->anchorMin()),
                  keep(portrait_.anchorMax, rect->anchorMax()),
                  keep(portrait_.pivot, rect->pivot()),
                  keep(portrait_.anchoredPosition, rect->anchoredPosition()),
                  keep(portrait_.size, rect->sizeDelta())};
    // Must be set before Apply, which returns at once while it is false.
    awoken_ = true;
    Apply(LayoutVariants::Current());
}

void PortraitRect::OnDestroy() {
    std::erase(Awoken(), this);
}

void PortraitRect::ApplyAll(LayoutVariant variant) {
    for (PortraitRect* rect : Awoken()) {
        rect->Apply(variant);
    }
}

void PortraitRect::Apply(LayoutVariant variant) {
    // placed_ starts as Landscape, matching the authored rectangle, so arranging in landscape
    // writes nothing. Applying the same variant twice would otherwise add the position difference
    // twice.
    if (!awoken_ || variant == placed_) {
        return;
    }
    const Placement& from = placed_ == LayoutVariant::Portrait ? portrait_ : landscape_;
    const Placement& to = variant == LayoutVariant::Portrait ? portrait_ : landscape_;
    placed_ = variant;
    Place(from, to);
}

void PortraitRect::Place(const Placement& from, const Placement& placement) {
    RectTransform* rect = Rect();
    if (rect == nullptr) {
        return;
    }
    if (placement.anchorMin) {
        rect->SetAnchorMin(*placement.anchorMin);
    }
    if (placement.anchorMax) {
        rect->SetAnchorMax(*placement.anchorMax);
    }
    if (placement.pivot) {
        rect->SetPivot(*placement.pivot);
    }
    // With landscape x 100 and portrait x 20, a rectangle that has moved to 130 goes to 130 + 20 -
    // 100 = 50, and back to 130 on return. Both values are needed, so a position missing from
    // either side is left alone.
    if (placement.anchoredPosition && from.anchoredPosition) {
        rect->SetAnchoredPosition(rect->anchoredPosition() + *placement.anchoredPosition -
                                  *from.anchoredPosition);
    }
    if (placement.size) {
        rect->SetSizeDelta(*placement.size);
    }
}

}  // namespace tarnwick::engine
