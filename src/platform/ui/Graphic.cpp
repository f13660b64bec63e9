/*
 * Keeps a graphic's own colour apart from the tint laid over it, so a button can change the tint
 * without losing the colour. Setting either marks the screen as changed.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/ChangeTracker.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/RectTransform.h"

namespace tarnwick::engine {

void Graphic::DescribeType(ComponentType& type) {
    type.Property("color", &Graphic::color, &Graphic::SetColor, "colour and opacity")
        .Field("raycastTarget", &Graphic::raycastTarget, "takes pointer hits (and blocks them)");
}

void Graphic::SetColor(Color color) {
    color_ = color;
    Invalidate();
}

void Graphic::SetTint(Color tint) {
    tint_ = tint;
    Invalidate();
}

Color Graphic::finalColor() const {
    // Opacity multiplies too: a half-opaque colour under a half-opaque tint draws at a quarter.
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

void Graphic::Invalidate() {
    ChangeTracker::Touch();
}

}  // namespace tarnwick::engine
