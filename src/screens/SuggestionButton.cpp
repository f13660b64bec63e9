/*
 * Fills one option button from its option record. SetButton does all the work and can be called
 * again for another option, since it rewrites both the text and the cost.
 */
#include "screens/SuggestionButton.h"

#include "content/SuggestionOptionXmlModel.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/ScreenEntryUtils.h"

#include <string>

namespace tarnwick {

void SuggestionButton::DescribeType(engine::ComponentType& type) {
    type.Field("buttonText", &SuggestionButton::buttonText, "the option's text")
        .Field("buttonCostText", &SuggestionButton::buttonCostText, "the option's money cost")
        .Field("buttonCostIcon", &SuggestionButton::buttonCostIcon, "the icon beside the cost")
        .Field("debugText", &SuggestionButton::debugText, "a developer's note, hidden in play");
}

void SuggestionButton::SetButton(const SuggestionOptionXmlModel& option) {
    ShowLocalizedText(buttonText.Get(), option.text);
    if (engine::Text* cost = buttonCostText.Get()) {
        // The cost is the plain number with its sign, so a modifier of -200 reads "-200", while 0
        // shows the localized text for FREE.
        if (option.moneyModifier != 0) {
            cost->SetText(std::to_string(option.moneyModifier));
        } else {
            ShowLocalizedText(cost, std::string(FREE_LOCALIZATION_ID));
        }
    }
    if (engine::Text* debug = debugText.Get()) {
        // Switches off the whole object that carries the note, not just its text.
        debug->gameObject().SetActive(false);
    }
}

}  // namespace tarnwick
