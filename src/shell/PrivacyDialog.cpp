/*
 * Fills a dialog made from a template, plays its entrance, and turns one button press into an
 * action carried out after the exit recipe has finished. Show creates and fills the entry, then
 * starts the entrance. The three button methods all go through Close, which stores the choice in
 * `result` and plays the exit recipe. That recipe's completion reads `result` back, acts on it,
 * broadcasts it and releases the entry. OnEnable puts `result` and `closing_` back to their
 * starting values, so a reused dialog begins afresh.
 */
#include "shell/PrivacyDialog.h"

#include "cookbook/PrivacyDialogChef.h"
#include "foundation/EventMessageManager.h"
#include "platform/core/GameObject.h"
#include "platform/device/UrlOpener.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ScreenEntryUtils.h"
#include "services/AnalyticsManager.h"
#include "shell/GameManager.h"
#include "shell/PrivacyDialogEnterCompletedEvent.h"
#include "shell/PrivacyDialogExitCompletedEvent.h"

namespace tarnwick {

void PrivacyDialog::DescribeType(engine::ComponentType& type) {
    type.Field("privacyDialogChef", &PrivacyDialog::privacyDialogChef,
               "runs the entrance and the exit")
        .Field("titleText", &PrivacyDialog::titleText, "the title")
        .Field("messageText", &PrivacyDialog::messageText, "the message")
        .Field("analyticsOptOutButton", &PrivacyDialog::analyticsOptOutButton,
               "the analytics opt-out button")
        .Field("analyticsOptOutButtonText", &PrivacyDialog::analyticsOptOutButtonText, "its label")
        .Field("privacyPolicyButton", &PrivacyDialog::privacyPolicyButton,
               "the privacy-policy button")
        .Field("privacyPolicyButtonText", &PrivacyDialog::privacyPolicyButtonText, "its label")
        .Field("closeButton", &PrivacyDialog::closeButton,
               "the close button, focused when there is no policy button")
        .Field("privacyPolicyUrl", &PrivacyDialog::privacyPolicyUrl,
               "address of the privacy policy page; empty: the game manager's, and without one "
               "the policy button is hidden")
        .Method("OnExitDialogSelected", &PrivacyDialog::OnExitDialogSelected, "closes the dialog")
        .Method("OnPrivacyPolicyButtonSelected", &PrivacyDialog::OnPrivacyPolicyButtonSelected,
                "closes the dialog and opens the privacy policy")
        .Method("OnAnalyticsOptPutButtonSelected", &PrivacyDialog::OnAnalyticsOptPutButtonSelected,
                "closes the dialog, stops analytics and opens the data-privacy page");
}

// CreatePrivacyDialog on its own gives a filled dialog that has not played its entrance and has
// sent no enter event; only this method adds that step, after the texts and buttons are set.
PrivacyDialog* PrivacyDialog::Show(engine::Transform& parent) {
    PrivacyDialog* dialog = CreatePrivacyDialog(parent);
    if (dialog != nullptr) {
        dialog->PlayEnterRecipe();
    }
    return dialog;
}

PrivacyDialog* PrivacyDialog::CreatePrivacyDialog(engine::Transform& parent) {
    return CreateFilledEntry<PrivacyDialog>(TEMPLATE_PATH, parent, [](PrivacyDialog& dialog) {
        // A root canvas's position is its corner, not its centre: the dialog is pinned to fill
        // its parent, wherever the parent's pivot lies.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&dialog.transform())) {
            rect->SetAnchoredPosition(engine::Vector2{});
        }
        ShowLocalizedText(dialog.titleText.Get(), std::string(TITLE_ID));
        ShowLocalizedText(
            dialog.messageText.Get(),
            std::string(AnalyticsManager::HasUploadAddress() ? MESSAGE_UPLOADING_ID : MESSAGE_ID));
        dialog.ShowPrivacyPolicyButton();
        ShowLocalizedText(dialog.analyticsOptOutButtonText.Get(),
                          std::string(BUTTON_ANALYTICS_OPTOUT_ID));
        ShowLocalizedText(dialog.privacyPolicyButtonText.Get(),
                          std::string(BUTTON_PRIVACY_POLICY_ID));
    });
}

// An authored address wins over the game manager's. The manager's is copied into the dialog's own
// field, so ExecutePlayerAction later opens the same address this check saw. Once the field is
// filled, a further call keeps it and does not ask the manager again.
void PrivacyDialog::ShowPrivacyPolicyButton() {
    if (privacyPolicyUrl.empty()) {
        if (const GameManager* manager = GameManager::instance()) {
            privacyPolicyUrl = manager->privacyPolicyUrl;
        }
    }
    const bool shown = !privacyPolicyUrl.empty();
    if (engine::Button* policy = privacyPolicyButton.Get()) {
        policy->gameObject().SetActive(shown);
    }
    // The close button's focus flag is the reverse of the policy button's visibility. It is
    // written in both cases, because a reused dialog may still carry the value of an earlier
    // showing.
    if (engine::Button* close = closeButton.Get()) {
        close->focusOnEnable = !shown;
    }
}

// Close leaves `closing_` true, so without this reset a dialog shown a second time would ignore
// its buttons.
void PrivacyDialog::OnEnable() {
    result = EPrivacyDialogResult::NOT_SET;
    closing_ = false;
}

// The enter event depends on the recipe's completion: without a chef neither the entrance nor the
// event happens.
void PrivacyDialog::PlayEnterRecipe() {
    if (PrivacyDialogChef* chef = privacyDialogChef.Get()) {
        chef->Cook(chef->onEnterRecipe, [this] { OnEnterRecipeCompleted(); });
    }
}

void PrivacyDialog::OnEnterRecipeCompleted() {
    engine::Log::Info("Privacy Dialog Enter Recipe completed");
    SendEnterCompletedEvent();
}

void PrivacyDialog::OnExitDialogSelected() {
    Close(EPrivacyDialogResult::NOT_SET);
}

void PrivacyDialog::OnPrivacyPolicyButtonSelected() {
    Close(EPrivacyDialogResult::SHOW_PRIVACY_POLICY);
}

void PrivacyDialog::OnAnalyticsOptPutButtonSelected() {
    Close(EPrivacyDialogResult::ANALYTICS_OPT_OUT);
}

// Accepts the first choice only. Without a chef it returns before changing anything, since no exit
// recipe could complete and carry the choice out.
void PrivacyDialog::Close(EPrivacyDialogResult chosen) {
    PrivacyDialogChef* chef = privacyDialogChef.Get();
    if (closing_ || chef == nullptr) {
        return;
    }
    // Both fields are set before cooking, because the completion callback works from `result` and
    // a second press must already find `closing_` true.
    closing_ = true;
    result = chosen;
    chef->Cook(chef->onExitRecipe, [this] { OnExitRecipeCompleted(); });
}

// The order matters: the action and the broadcast both read `result`, so the entry is released
// last, when nothing here needs the dialog any more.
void PrivacyDialog::OnExitRecipeCompleted() {
    engine::Log::Info("Privacy Dialog Exit Recipe completed");
    ExecutePlayerAction();
    // After the player's choice, so that an opt-out stops collection before uploads may begin.
    AnalyticsManager::PrivacyNoticeShown();
    SendExitCompletedEvent();
    ReleaseEntry(gameObject(), TEMPLATE_PATH);
}

// Runs after the exit recipe, so a page never opens over a dialog that is still leaving. NOT_SET
// is the plain close and does nothing.
void PrivacyDialog::ExecutePlayerAction() {
    switch (result) {
        case EPrivacyDialogResult::ANALYTICS_OPT_OUT:
            AnalyticsManager::OptOut();
            AnalyticsManager::RequestDataPrivacyUrl(
                [this](const std::string& url) { OnAnalyticsOptOutURLReceived(url); });
            break;
        case EPrivacyDialogResult::SHOW_PRIVACY_POLICY:
            if (!privacyPolicyUrl.empty()) {
                engine::UrlOpener::Open(privacyPolicyUrl);
            }
            break;
        case EPrivacyDialogResult::NOT_SET:
            break;
    }
}

void PrivacyDialog::OnAnalyticsOptOutURLReceived(const std::string& url) {
    engine::UrlOpener::Open(url);
}

void PrivacyDialog::SendEnterCompletedEvent() {
    Messages::Broadcast(this, PrivacyDialogEnterCompletedEvent::CreateInstance(result));
}

void PrivacyDialog::SendExitCompletedEvent() {
    Messages::Broadcast(this, PrivacyDialogExitCompletedEvent::CreateInstance(result));
}

}  // namespace tarnwick
