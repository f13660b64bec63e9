/*
 * Draws one effect of an option on its chip, as a row of marks or as a signed figure. Show does
 * all the switching: it first turns the whole chip on or off, then sets the marks and the figure
 * so that the two are not on together. The direction comes from the sign of the effect's value and
 * the colour from its good flag, so a fall can still wear the good colour. The parameter's icon is
 * not touched here.
 */
#include "screens/OptionEffectMark.h"

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/resources/SpriteLoader.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/OptionEffect.h"
#include "screens/OptionParameterEntry.h"

#include <array>

namespace tarnwick {

void OptionEffectMark::DescribeType(engine::ComponentType& type) {
    type.Field("firstMark", &OptionEffectMark::firstMark, "the mark of any change")
        .Field("secondMark", &OptionEffectMark::secondMark, "the mark of a middling change")
        .Field("thirdMark", &OptionEffectMark::thirdMark, "the mark of a large change")
        .Field("valueText", &OptionEffectMark::valueText, "the exact figure")
        .Field("increaseSprite", &OptionEffectMark::increaseSprite, "a mark pointing up")
        .Field("decreaseSprite", &OptionEffectMark::decreaseSprite, "a mark pointing down")
        .Field("goodColor", &OptionEffectMark::goodColor, "marks of a change good for the player")
        .Field("badColor", &OptionEffectMark::badColor, "marks of a change bad for the player")
        .Field("goodTextColor", &OptionEffectMark::goodTextColor, "a good change's figure")
        .Field("badTextColor", &OptionEffectMark::badTextColor, "a bad change's figure");
}

void OptionEffectMark::Show(const OptionEffect* effect, EExactEffects mode) {
    const bool shown = effect != nullptr && mode != EExactEffects::OFF;
    gameObject().SetActive(shown);
    // Leaving here also guards the code below, which reads effect without another null check.
    if (!shown) {
        return;
    }
    const bool exact = mode == EExactEffects::EXACT;
    const std::array<engine::Image*, 3> marks = {firstMark.Get(), secondMark.Get(),
                                                 thirdMark.Get()};
    for (std::size_t i = 0; i < marks.size(); ++i) {
        engine::Image* mark = marks[i];
        if (mark == nullptr) {
            continue;
        }
        // Marks fill from the first: an effect of 2 marks turns on indices 0 and 1 and turns off
        // index 2. The exact mode turns off all three.
        const bool markShown = !exact && static_cast<std::int32_t>(i) < effect->marks;
        mark->gameObject().SetActive(markShown);
        if (markShown) {
            mark->SetSprite(effect->value > 0 ? increaseSprite : decreaseSprite);
            mark->SetColor(effect->good ? goodColor : badColor);
        }
    }
    if (engine::Text* value = valueText.Get()) {
        value->gameObject().SetActive(exact);
        if (exact) {
            value->SetText(OptionParameterEntry::FormatModifier(effect->value));
            value->SetColor(effect->good ? goodTextColor : badTextColor);
        }
    }
}

// Counts the marks' own active flags, as Show set them, rather than a stored number. An unassigned
// mark adds nothing, and the exact mode gives 0.
int OptionEffectMark::ShownMarks() const {
    int shown = 0;
    for (const engine::Image* mark : {firstMark.Get(), secondMark.Get(), thirdMark.Get()}) {
        if (mark != nullptr && mark->gameObject().activeSelf()) {
            ++shown;
        }
    }
    return shown;
}

}  // namespace tarnwick
