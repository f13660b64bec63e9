/*
 * Scales a fill to show a fraction and keeps a separate border at its right end. GrowTo takes a
 * new value and either shows it at once or starts highlight_, which Update then advances each
 * frame, moving the fill between from_ and target_ and tinting the label. Both ways end in
 * UpdateBar, which records the visible fraction in shown_ for the next growth to start from.
 */
#include "screens/VaccineBar.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace tarnwick {

void VaccineBar::DescribeType(engine::ComponentType& type) {
    type.Field("barTransform", &VaccineBar::barTransform, "the fill, scaled horizontally")
        .Field("barSpriteCanvas", &VaccineBar::barSpriteCanvas, "the canvas of the fill")
        .Field("rightBorderPivotTransform", &VaccineBar::rightBorderPivotTransform,
               "a point at the right end of the fill that moves with its scale")
        .Field("diagonalBorderSpriteTransform", &VaccineBar::diagonalBorderSpriteTransform,
               "the slanted border that follows that point")
        .Field("growingTime", &VaccineBar::growingTime,
               "seconds a change takes to grow the fill; 0 shows it at once")
        .Field("settlingTime", &VaccineBar::settlingTime,
               "seconds the label's tint takes to fade back")
        .Field("goodColor", &VaccineBar::goodColor, "label tint while the vaccine advances")
        .Field("badColor", &VaccineBar::badColor, "label tint while the vaccine falls back")
        .Field("changeLabel", &VaccineBar::changeLabel, "the text tinted while a change grows")
        .Method("UpdateBar", &VaccineBar::UpdateBar, "shows this part (0..1) of the full bar");
}

void VaccineBar::Awake() {
    // Keeps the label's untinted colour, the base that every later tint is mixed over and that an
    // immediate showing puts back.
    if (const engine::Text* label = changeLabel.Get()) {
        labelColor_ = label->color();
    }
}

void VaccineBar::Start() {
    if (engine::Transform* pivot = rightBorderPivotTransform.Get()) {
        rightBorderPivotStartPosition = pivot->position();
    }
    if (engine::Transform* border = diagonalBorderSpriteTransform.Get()) {
        border->SetPosition(rightBorderPivotStartPosition);
    }
}

void VaccineBar::GrowTo(float percentage) {
    // The first value has nothing to grow from, so it is shown at once, as are values set without
    // a growing time or on an inactive object. Stopping the highlight keeps Update from
    // overwriting the fill with an older growth.
    if (!hasValue_ || growingTime <= 0.0f || !gameObject().activeInHierarchy()) {
        hasValue_ = true;
        from_ = target_ = percentage;
        highlight_.Stop();
        TintLabel(labelColor_);
        UpdateBar(percentage);
        return;
    }
    // Repeating the current target must not restart the growth, so a caller may pass the same
    // value again while the bar is still moving.
    if (percentage == target_) {
        return;
    }
    // Growth starts from what is visible, not from the old target: if the bar is at 0.35 on its
    // way to 0.5 and 0.3 arrives, it shrinks from 0.35 and counts as a fall.
    from_ = shown_;
    target_ = percentage;
    highlight_.Start(Style(), GameParameter::Vaccine, target_ > from_ ? 1 : -1);
    TintLabel(highlight_.ColorOver(Style(), labelColor_));
}

void VaccineBar::Update() {
    if (!highlight_.IsPlaying()) {
        return;
    }
    const ChangeHighlight::Style style = Style();
    highlight_.Advance(style, engine::Time::deltaTime());
    // Going from 0.2 to 0.6, a progress of 0.5 shows 0.4.
    UpdateBar(from_ + (target_ - from_) * highlight_.PlayProgress(style));
    TintLabel(highlight_.ColorOver(style, labelColor_));
}

ChangeHighlight::Style VaccineBar::Style() const {
    return {growingTime, settlingTime, goodColor, badColor};
}

void VaccineBar::TintLabel(engine::Color color) {
    if (engine::Text* label = changeLabel.Get()) {
        label->SetColor(color);
    }
}

void VaccineBar::UpdateBar(float percentage) {
    shown_ = percentage;
    if (engine::Transform* bar = barTransform.Get()) {
        bar->SetLocalScale({percentage, 1.0f, 1.0f});
    }
    // Has to follow the scaling, because the pivot moves with the fill and would otherwise give
    // the border its previous place.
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
        // World positions are copied because the border is not part of the fill and does not share
        // its scaled space.
        border->SetPosition(pivot->position());
    }
}

}  // namespace tarnwick
