#pragma once

// A HUD value that counts to its new figure instead of jumping: when the HUD shows a changed
// value, the text rolls from the figure on show to the new one over `countingTime` seconds
// (easing out), tinted in `goodColor` when the change helps the player and `badColor` when it
// hurts (GameParameter says which way is good), then eases back to its own colour over
// `settlingTime`. The first value it is given, and any value given while its object is out of
// the hierarchy, is shown at once. A warning pulse on the same text (UIBlinkText) keeps pulsing
// over the tint: the counter hands the tint to it as the text's own colour.

#include "content/GameParameter.h"
#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "screens/ChangeHighlight.h"

#include <cstdint>
#include <string>

namespace tarnwick {
namespace engine {
class ComponentType;
class Text;
}  // namespace engine

class UIBlinkText;

class HudValueCounter : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    float countingTime = 0.8f;
    float settlingTime = 0.6f;
    engine::Color goodColor = engine::Color::FromBytes(0x00, 0xa6, 0xa6);
    engine::Color badColor = engine::Color::FromBytes(0xff, 0x5a, 0x5f);

    // Shows `value` followed by `suffix`, counting to it when it differs from the figure on show.
    void CountTo(std::int32_t value, const std::string& suffix, GameParameter parameter);
    // The figure the text shows now.
    std::int32_t ShownValue() const { return shown_; }
    // Whether a count or its settling is still playing.
    bool IsPlaying() const { return highlight_.IsPlaying(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowFigure(std::int32_t figure);
    void ShowColor(engine::Color color);
    void JumpTo(std::int32_t value);
    ChangeHighlight::Style Style() const;

    engine::Ref<engine::Text> text_;
    engine::Ref<UIBlinkText> blink_;
    engine::Color restColor_ = engine::Color::White();
    ChangeHighlight highlight_;
    std::string suffix_;
    std::int32_t from_ = 0;
    std::int32_t target_ = 0;
    std::int32_t shown_ = 0;
    bool hasValue_ = false;
};

}  // namespace tarnwick
