/*
 * Creates, fills and closes the dialogs for advisor presentations and tips, which share this class
 * but come from two templates. The static Show functions run the whole opening: CreateDialog
 * spawns and activates the object, a setter fills it, and PlayEnterRecipe starts the entrance. A
 * press starts the exit recipe, whose completion broadcasts an event carrying the dialog and its
 * advisor. The dialog does not release itself; whoever handles that event decides whether to call
 * Release.
 */
#include "screens/TutorialDialog.h"

#include "content/AdvisorXmlModel.h"
#include "cookbook/TutorialDialogChef.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ScreenEntryUtils.h"
#include "simulation/TutorialDialogExitCompletedEvent.h"

namespace tarnwick {

void TutorialDialog::DescribeType(engine::ComponentType& type) {
    type.Field("presentationText", &TutorialDialog::presentationText,
               "the advisor's presentation or the tip")
        .Field("tutorialDialogChef", &TutorialDialog::tutorialDialogChef,
               "runs the entrance and the exit")
        .Field("advisorIcon", &TutorialDialog::advisorIcon, "the advisor's icon")
        .Field("background", &TutorialDialog::background, "the advisor's suggestion panel")
        .Field("advisorBubble", &TutorialDialog::advisorBubble, "the advisor's speech bubble")
        .Method("OnClick", &TutorialDialog::OnClick, "the dialog's button was pressed");
}

TutorialDialog* TutorialDialog::ShowAdvisorPresentation(
    const std::shared_ptr<const AdvisorXmlModel>& advisor, engine::Transform& parent) {
    TutorialDialog* dialog = CreateDialog(parent, ADVISOR_TEMPLATE_PATH);
    if (dialog != nullptr) {
        dialog->SetAdvisorDialog(advisor);
        dialog->PlayEnterRecipe();
    }
    return dialog;
}

TutorialDialog* TutorialDialog::ShowTutorialTip(const std::string& localizationId,
                                                engine::Transform& parent) {
    TutorialDialog* dialog = CreateDialog(parent, TIP_TEMPLATE_PATH);
    if (dialog != nullptr) {
        dialog->SetTutorialTipDialog(localizationId);
        dialog->PlayEnterRecipe();
    }
    return dialog;
}

TutorialDialog* TutorialDialog::CreateDialog(engine::Transform& parent,
                                             const std::string& templatePath) {
    engine::GameObject* object = SpawnEntryUnder(templatePath, parent);
    if (object == nullptr) {
        engine::Log::Error("TutorialDialog - no template {}", templatePath);
        return nullptr;
    }
    auto* dialog = object->GetComponent<TutorialDialog>();
    if (dialog == nullptr) {
        engine::Log::Error("TutorialDialog - the template {} has no TutorialDialog", templatePath);
        // The object has already been spawned, so it is handed back before failing; otherwise it
        // would stay under the parent with nobody holding it.
        ReleaseEntry(*object, templatePath);
        return nullptr;
    }
    // Spawned at the parent's position, the root would sit off by its own pivot: it is pinned
    // to fill the parent instead.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&object->transform())) {
        rect->SetAnchoredPosition(engine::Vector2{});
    }
    // Release needs this path to return the object to the right pool, so it is stored before the
    // dialog is handed out.
    dialog->templatePath = templatePath;
    ActivateAtUnitScale(*object);
    return dialog;
}

void TutorialDialog::SetAdvisorDialog(const std::shared_ptr<const AdvisorXmlModel>& advisor) {
    advisorXmlModel = advisor;
    closing_ = false;
    // Without an advisor the text and pictures stay as they were, and the exit event carries no
    // advisor, just as for a tip.
    if (!advisor) {
        return;
    }
    ShowLocalizedText(presentationText.Get(), advisor->presentation);
    ShowOverrideSprite(advisorIcon.Get(), advisor->iconSprite);
    ShowOverrideSprite(advisorBubble.Get(), advisor->bubbleSprite);
    ShowOverrideSprite(background.Get(), advisor->suggestionBackgroundSprite);
}

void TutorialDialog::SetTutorialTipDialog(const std::string& localizationId) {
    // The advisor must be cleared: TutorialMenu tells a tip from a presentation by its absence,
    // and a leftover one could make a tip's exit pass for a presentation's.
    advisorXmlModel.reset();
    closing_ = false;
    ShowLocalizedText(presentationText.Get(), localizationId);
}

void TutorialDialog::PlayEnterRecipe() {
    if (TutorialDialogChef* chef = tutorialDialogChef.Get()) {
        chef->Cook(chef->onEnterRecipe, true);
    }
}

void TutorialDialog::OnClick() {
    TutorialDialogChef* chef = tutorialDialogChef.Get();
    // Without a chef the press does nothing: closing_ stays false and no exit is announced.
    if (closing_ || chef == nullptr) {
        return;
    }
    // Set before the recipe starts, so that a press during the exit is already refused.
    closing_ = true;
    chef->Cook(chef->onExitRecipe, [this] { OnExitRecipeCompleted(); });
}

void TutorialDialog::Release() {
    ReleaseEntry(gameObject(), templatePath);
}

// The advisor model is still set here, because TutorialMenu compares it with that of the dialog it
// is showing.
void TutorialDialog::OnExitRecipeCompleted() {
    Messages::Broadcast(this,
                        TutorialDialogExitCompletedEvent::CreateInstance(this, advisorXmlModel));
}

}  // namespace tarnwick
