/*
 * Rolls a number from the figure on show to a new one while tinting the text. CountTo decides
 * whether to jump, rewrite or start a count, and Update then moves the figure and the tint along
 * with `highlight_`. `from_` and `target_` are the ends of the count, and `shown_` is what the
 * text displays in between.
 */
#include "screens/HudValueCounter.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "screens/UIBlinkText.h"

#include <cmath>

namespace tarnwick {

void HudValueCounter::DescribeType(engine::ComponentType& type) {
    type.Field("countingTime", &HudValueCounter::countingTime,
               "seconds a changed value takes to count to its new figure")
        .Field("settlingTime", &HudValueCounter::settlingTime,
               "seconds the tint takes to fade back to the text's own colour")
        .Field("goodColor", &HudValueCounter::goodColor, "tint of a change that helps the player")
        .Field("badColor", &HudValueCounter::badColor, "tint of a change that hurts the player");
}

// The resting colour is read once, before any tint is applied. With a blinker it comes from there,
// as the text itself may be carrying a pulse colour.
void HudValueCounter::Awake() {
    text_ = gameObject().GetComponent<engine::Text>();
    blink_ = gameObject().GetComponent<UIBlinkText>();
    if (const UIBlinkText* blink = blink_.Get()) {
        restColor_ = blink->ownColor();
    } else if (const engine::Text* field = text_.Get()) {
        restColor_ = field->color();
    }
}

void HudValueCounter::CountTo(std::int32_t value, const std::string& suffix,
                              GameParameter parameter) {
    suffix_ = suffix;
    if (!hasValue_ || !gameObject().activeInHierarchy()) {
        JumpTo(value);
        return;
    }
    // Asking again for the current target does not restart a running count; the figure is only
    // rewritten, so that a new suffix shows.
    if (value == target_) {
        ShowFigure(shown_);
        return;
    }
    // A count interrupted midway goes on from the visible figure. On the way from 100 to 200, a
    // new value of 120 arriving at 150 counts from 150, a change of -30.
    from_ = shown_;
    target_ = value;
    // The difference is taken in 64 bits because two far-apart 32-bit values, such as -2000000000
    // and 2000000000, would overflow.
    highlight_.Start(Style(), parameter, std::int64_t{target_} - std::int64_t{from_});
    ShowColor(highlight_.ColorOver(Style(), restColor_));
}

void HudValueCounter::Update() {
    if (!highlight_.IsPlaying()) {
        return;
    }
    const ChangeHighlight::Style style = Style();
    highlight_.Advance(style, engine::Time::deltaTime());
    // Interpolates in double, again to avoid overflow: from 100 to 40 at progress 0.25 gives 85.
    const double figure =
        from_ + (static_cast<double>(target_) - from_) * highlight_.PlayProgress(style);
    ShowFigure(static_cast<std::int32_t>(std::lround(figure)));
    ShowColor(highlight_.ColorOver(style, restColor_));
}

ChangeHighlight::Style HudValueCounter::Style() const {
    return {countingTime, settlingTime, goodColor, badColor};
}

void HudValueCounter::ShowFigure(std::int32_t figure) {
    shown_ = figure;
    if (engine::Text* field = text_.Get()) {
        field->SetText(std::to_string(figure) + suffix_);
    }
}

// With a blinker the colour goes only to it; writing the text as well would set two writers on one
// colour.
void HudValueCounter::ShowColor(engine::Color color) {
    if (UIBlinkText* blink = blink_.Get()) {
        blink->SetOwnColor(color);
    } else if (engine::Text* field = text_.Get()) {
        field->SetColor(color);
    }
}

// The highlight is stopped first, so that Update does not overwrite the new figure with a step of
// the old count.
void HudValueCounter::JumpTo(std::int32_t value) {
    hasValue_ = true;
    highlight_.Stop();
    from_ = target_ = value;
    ShowFigure(value);
    ShowColor(restColor_);
}

}  // namespace tarnwick
