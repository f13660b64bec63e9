#pragma once

// The privacy dialog, shown from the settings over the title screen: a message with a close
// button, a privacy-policy button and an analytics opt-out button. The first press decides and
// later presses while it leaves are ignored. When it has left, the chosen page opens: the
// authored policy address, or the analytics service's data-privacy page. Opting out also turns
// collection off, before the page is made, so the page shows the outcome. It then goes back to
// its pool. Once the player has left it, the analytics service knows the privacy notice was seen
// and may upload. Its message says what the game does: the events stay on the device, or, with
// an upload address, they are sent. The keyboard focus starts on the policy button, or on the
// close button when the build names no policy page (and the policy button is hidden).

#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"
#include "services/GameLocalizationIds.h"
#include "shell/EPrivacyDialogResult.h"

#include <string>

namespace tarnwick {
namespace engine {
class Button;
class ComponentType;
class Text;
class Transform;
}  // namespace engine

class PrivacyDialogChef;

class PrivacyDialog : public BaseBehaviour {
public:
    static constexpr const char* TITLE_ID = GameLocalizationIds::PRIVACY_TITLE;
    static constexpr const char* MESSAGE_ID = GameLocalizationIds::PRIVACY_MESSAGE;
    static constexpr const char* MESSAGE_UPLOADING_ID =
        GameLocalizationIds::PRIVACY_MESSAGE_UPLOADING;
    static constexpr const char* BUTTON_PRIVACY_POLICY_ID =
        GameLocalizationIds::PRIVACY_POLICY_BUTTON;
    static constexpr const char* BUTTON_ANALYTICS_OPTOUT_ID =
        GameLocalizationIds::ANALYTICS_OPT_OUT_BUTTON;
    static constexpr const char* TEMPLATE_PATH = "GUI/PrivacyDialog";

    static void DescribeType(engine::ComponentType& type);

    // Creates the dialog under `parent` and plays its entrance; nullptr when the template is
    // missing.
    static PrivacyDialog* Show(engine::Transform& parent);
    static PrivacyDialog* CreatePrivacyDialog(engine::Transform& parent);

    engine::Ref<PrivacyDialogChef> privacyDialogChef;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Button> analyticsOptOutButton;
    engine::Ref<engine::Text> analyticsOptOutButtonText;
    engine::Ref<engine::Button> privacyPolicyButton;
    engine::Ref<engine::Text> privacyPolicyButtonText;
    // The close button; it takes the keyboard focus when there is no policy button.
    engine::Ref<engine::Button> closeButton;
    // The policy page's address: authored, else the game manager's (WebAddresses). Without one
    // the policy button is hidden.
    std::string privacyPolicyUrl;
    EPrivacyDialogResult result = EPrivacyDialogResult::NOT_SET;

    void PlayEnterRecipe();
    void OnEnterRecipeCompleted();
    // The close button's action.
    void OnExitDialogSelected();
    void OnPrivacyPolicyButtonSelected();
    void OnAnalyticsOptPutButtonSelected();
    void OnExitRecipeCompleted();
    void ExecutePlayerAction();
    void OnAnalyticsOptOutURLReceived(const std::string& url);
    void SendEnterCompletedEvent();
    void SendExitCompletedEvent();

protected:
    void OnEnable() override;

private:
    void Close(EPrivacyDialogResult chosen);
    // Takes the policy address and shows the policy button only with one.
    void ShowPrivacyPolicyButton();

    bool closing_ = false;
};

}  // namespace tarnwick
