/*
 * Showing and hiding both end in SetShown, which switches the bubble and the background button
 * together, while a tap on that button goes out as a broadcast and changes nothing here.
 */
#include "cookbook/SpeechMenu.h"

#include "cookbook/BackgroundButtonTappedEvent.h"
#include "cookbook/SpeechBubble.h"
#include "foundation/EventMessageManager.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Button.h"

namespace tarnwick {

void SpeechMenu::DescribeType(engine::ComponentType& type) {
    type.Field("speechBubble", &SpeechMenu::speechBubble, "the bubble that shows the line")
        .Field("blockingBackgrounButton", &SpeechMenu::blockingBackgrounButton,
               "the button across the screen behind the bubble")
        .Method("OnBackgroundButtonTapped", &SpeechMenu::OnBackgroundButtonTapped,
                "announces a tap behind the bubble");
}

void SpeechMenu::ShowSpeechBubble(const std::string& localizationId) {
    // The text is filled in before the bubble is switched on, so it does not appear with the
    // previous line.
    if (SpeechBubble* bubble = speechBubble.Get()) {
        bubble->SetLocalizedText(localizationId);
    }
    SetShown(true);
}

void SpeechMenu::HideSpeechBubble() {
    SetShown(false);
}

void SpeechMenu::OnBackgroundButtonTapped() {
    Messages::Broadcast(this, BackgroundButtonTappedEvent::CreateInstance(this));
}

void SpeechMenu::SetShown(bool shown) {
    // Each reference is tested by itself, so a menu with only a bubble or only a button still
    // switches the one it has. For a shared button the latest call decides.
    if (SpeechBubble* bubble = speechBubble.Get()) {
        bubble->gameObject().SetActive(shown);
    }
    if (engine::Button* button = blockingBackgrounButton.Get()) {
        button->gameObject().SetActive(shown);
    }
}

}  // namespace tarnwick
