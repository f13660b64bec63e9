/*
 * Shows progress by scaling a fill sideways and keeping a slanted border at its right end. The
 * border follows a pivot that moves with the fill, so each update must scale first and read the
 * pivot afterwards.
 */
#include "screens/VaccineBar.h"

#include "platform/core/Transform.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Canvas.h"

namespace tarnwick {

void VaccineBar::DescribeType(engine::ComponentType& type) {
    type.Field("barTransform", &VaccineBar::barTransform, "the fill, scaled horizontally")
        .Field("barSpriteCanvas", &VaccineBar::barSpriteCanvas, "the canvas of the fill")
        .Field("rightBorderPivotTransform", &VaccineBar::rightBorderPivotTransform,
               "a point at the right end of the fill that moves with its scale")
        .Field("diagonalBorderSpriteTransform", &VaccineBar::diagonalBorderSpriteTransform,
               "the slanted border that follows that point")
        .Method("UpdateBar", &VaccineBar::UpdateBar, "shows this part (0..1) of the full bar");
}

// Puts the border in place before the first UpdateBar, using the pivot's position at that moment.
void VaccineBar::Start() {
    if (engine::Transform* pivot = rightBorderPivotTransform.Get()) {
        rightBorderPivotStartPosition = pivot->position();
    }
    if (engine::Transform* border = diagonalBorderSpriteTransform.Get()) {
        border->SetPosition(rightBorderPivotStartPosition);
    }
}

// Takes a fraction despite the name: 0.25 gives a quarter of the full width, whereas 25 would
// stretch the fill to 25 times it. Nothing is clamped here, so callers must stay within 0 to 1.
void VaccineBar::UpdateBar(float percentage) {
    if (engine::Transform* bar = barTransform.Get()) {
        bar->SetLocalScale({percentage, 1.0f, 1.0f});
    }
    MoveBorderToPivot();
    if (engine::Canvas* canvas = barSpriteCanvas.Get()) {
        // The order is set again unchanged, the bar's refresh signal; this engine already redraws
        // on the scale change itself.
        const int sortingOrder = canvas->sortingOrder;
        canvas->sortingOrder = sortingOrder;
    }
}

void VaccineBar::MoveBorderToPivot() {
    engine::Transform* pivot = rightBorderPivotTransform.Get();
    engine::Transform* border = diagonalBorderSpriteTransform.Get();
    if (pivot != nullptr && border != nullptr) {
        border->SetPosition(pivot->position());
    }
}

}  // namespace tarnwick
