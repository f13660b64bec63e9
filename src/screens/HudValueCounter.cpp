#include "screens/HudValueCounter.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "screens/UIBlinkText.h"

#include <algorithm>
#include <cmath>

namespace tarnwick {
namespace {

engine::Color Mix(engine::Color from, engine::Color to, float level) {
    return {from.r + (to.r - from.r) * level, from.g + (to.g - from.g) * level,
            from.b + (to.b - from.b) * level, from.a + (to.a - from.a) * level};
}

// 0 to 1 over `duration`; 1 at once for no duration.
float Progress(float elapsed, float duration) {
    return duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
}

}  // namespace

void HudValueCounter::DescribeType(engine::ComponentType& type) {
    type.Field("countingTime", &HudValueCounter::countingTime,
               "seconds a changed value takes to count to its new figure")
        .Field("settlingTime", &HudValueCounter::settlingTime,
               "seconds the tint takes to fade back to the text's own colour")
        .Field("goodColor", &HudValueCounter::goodColor, "tint of a change that helps the player")
        .Field("badColor", &HudValueCounter::badColor, "tint of a change that hurts the player");
}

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
    if (value == target_) {
        ShowFigure(shown_);
        return;
    }
    from_ = shown_;
    target_ = value;
    elapsed_ = 0.0f;
    playing_ = true;
    const std::int64_t change = std::int64_t{target_} - std::int64_t{from_};
    tint_ = IsChangeGoodForPlayer(parameter, change) ? goodColor : badColor;
    ShowColor(tint_);
}

bool HudValueCounter::IsPlaying() const {
    return playing_;
}

void HudValueCounter::Update() {
    if (!playing_) {
        return;
    }
    elapsed_ += engine::Time::deltaTime();
    const float counted = Progress(elapsed_, countingTime);
    const float eased = 1.0f - std::pow(1.0f - counted, 3.0f);
    const double figure = from_ + (static_cast<double>(target_) - from_) * eased;
    ShowFigure(static_cast<std::int32_t>(std::lround(figure)));
    const float settled = counted < 1.0f ? 0.0f : Progress(elapsed_ - countingTime, settlingTime);
    if (settled >= 1.0f) {
        playing_ = false;
        ShowColor(restColor_);
        return;
    }
    ShowColor(Mix(tint_, restColor_, settled));
}

void HudValueCounter::ShowFigure(std::int32_t figure) {
    shown_ = figure;
    if (engine::Text* field = text_.Get()) {
        field->SetText(std::to_string(figure) + suffix_);
    }
}

void HudValueCounter::ShowColor(engine::Color color) {
    if (UIBlinkText* blink = blink_.Get()) {
        blink->SetOwnColor(color);
    } else if (engine::Text* field = text_.Get()) {
        field->SetColor(color);
    }
}

void HudValueCounter::JumpTo(std::int32_t value) {
    hasValue_ = true;
    playing_ = false;
    from_ = target_ = value;
    ShowFigure(value);
    ShowColor(restColor_);
}

}  // namespace tarnwick
