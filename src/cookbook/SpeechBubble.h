#pragma once

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

#include <string>

namespace tarnwick {
namespace engine {
class ComponentType;
class Image;
class Text;
}  // namespace engine

// One bubble of speech: the bubble graphic and the line of text written into it.
class SpeechBubble : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    engine::Ref<engine::Text> speechText;
    engine::Ref<engine::Image> speechBubble;

    // Puts the text into the field unchanged.
    void SetText(const std::string& text);
    // The text of the id in the current language, with its font, line breaks and direction;
    // without a localization manager the field keeps what it had.
    void SetLocalizedText(const std::string& localizationId);
};

}  // namespace tarnwick
