#pragma once

// A speech bubble and, behind it, a button across the screen: while a line is shown, a tap
// anywhere behind the bubble is announced on the bus, and the skippable cinematic steps end on
// it. Several speech menus may share one background button.

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

#include <string>

namespace tarnwick {
namespace engine {
class Button;
class ComponentType;
}  // namespace engine

class SpeechBubble;

class SpeechMenu : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    engine::Ref<SpeechBubble> speechBubble;
    engine::Ref<engine::Button> blockingBackgrounButton;

    // Fills the bubble with the localized line and switches the bubble and the background
    // button on.
    void ShowSpeechBubble(const std::string& localizationId);
    void HideSpeechBubble();
    // Bound to the background button's click.
    void OnBackgroundButtonTapped();

private:
    void SetShown(bool shown);
};

}  // namespace tarnwick
