/*
 * Writes a line into the bubble's text field, either as given or through the localization manager;
 * a missing field makes both calls do nothing.
 */
#include "cookbook/SpeechBubble.h"

#include "platform/scene/ComponentType.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LocalizationManager.h"

namespace tarnwick {

void SpeechBubble::DescribeType(engine::ComponentType& type) {
    type.Field("speechText", &SpeechBubble::speechText, "the text field of the line")
        .Field("speechBubble", &SpeechBubble::speechBubble, "the bubble graphic");
}

void SpeechBubble::SetText(const std::string& text) {
    if (engine::Text* field = speechText.Get()) {
        field->SetText(text);
    }
}

void SpeechBubble::SetLocalizedText(const std::string& localizationId) {
    engine::Text* field = speechText.Get();
    // Looked up on each call and not kept, so a manager that appears later is used from the next
    // line on.
    LocalizationManager* localization = LocalizationManager::instance();
    if (field != nullptr && localization != nullptr) {
        localization->SetLocalizedText(*field, localizationId);
    }
}

}  // namespace tarnwick
