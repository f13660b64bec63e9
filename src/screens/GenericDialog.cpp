/*
 * Builds a message dialog from a content record and carries it from entrance to exit. Show creates
 * and fills the dialog through CreateGenericDialog, then starts the entrance recipe. A pressed
 * button reaches Close through its handler; Close stores the answer in `result` and starts the
 * exit recipe. When that recipe ends, the exit event carries the answer and the record out, and
 * the object is released.
 */
#include "screens/GenericDialog.h"

#include "content/GenericDialogXmlModel.h"
#include "content/XmlModelManager.h"
#include "cookbook/GenericDialogChef.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/GenericDialogEnterCompletedEvent.h"
#include "screens/GenericDialogExitCompletedEvent.h"
#include "screens/ScreenEntryUtils.h"

#include <string>

namespace tarnwick {
namespace {
// A reference that resolves to no button is skipped, so a layout that lacks one of the three can
// still be filled.
void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* target = button.Get()) {
        target->gameObject().SetActive(shown);
    }
}
}  // namespace

void GenericDialog::DescribeType(engine::ComponentType& type) {
    type.Field("genericDialogChef", &GenericDialog::genericDialogChef,
               "runs the entrance and the exit")
        .Field("titleText", &GenericDialog::titleText, "the title")
        .Field("messageText", &GenericDialog::messageText, "the message")
        .Field("okButton", &GenericDialog::okButton, "shown for a one-button dialog")
        .Field("yesButton", &GenericDialog::yesButton, "shown for a two-button dialog")
        .Field("noButton", &GenericDialog::noButton, "shown for a two-button dialog")
        .Field("okButtonText", &GenericDialog::okButtonText, "the OK button's label")
        .Field("yesButtonText", &GenericDialog::yesButtonText, "the Yes button's label")
        .Field("noButtonText", &GenericDialog::noButtonText, "the No button's label")
        .Method("OnOkButtonSelected", &GenericDialog::OnOkButtonSelected, "OK was pressed")
        .Method("OnYesButtonSelected", &GenericDialog::OnYesButtonSelected, "Yes was pressed")
        .Method("OnNoButtonSelected", &GenericDialog::OnNoButtonSelected, "No was pressed");
}

// The entrance starts only after the dialog has been filled. The returned pointer is good for one
// showing: the dialog releases itself once its exit has played, so callers should not keep using
// it after the exit event.
GenericDialog* GenericDialog::Show(std::int32_t dialogId, engine::Transform& parent) {
    GenericDialog* dialog = CreateGenericDialog(dialogId, parent);
    if (dialog != nullptr) {
        dialog->PlayEnterRecipe();
    }
    return dialog;
}

GenericDialog* GenericDialog::CreateGenericDialog(std::int32_t dialogId,
                                                  engine::Transform& parent) {
    // The record is looked up before any object is made, so an unknown id leaves nothing behind
    // under the parent.
    const auto record = XmlModelManager::instance().FindModel<GenericDialogXmlModel>(dialogId);
    if (!record) {
        return nullptr;
    }
    return CreateFilledEntry<GenericDialog>(TEMPLATE_PATH, parent, [&](GenericDialog& dialog) {
        // A root canvas's position is its corner, not its centre: the dialog is pinned to fill
        // its parent, wherever the parent's pivot lies.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&dialog.transform())) {
            rect->SetAnchoredPosition(engine::Vector2{});
        }
        dialog.SetDialog(record);
    });
}

// A reused dialog still holds the answer of its last showing. Without this reset Close would take
// it for already answered and ignore every press.
void GenericDialog::OnEnable() {
    result = EGenericDialogResult::NOT_SET;
}

// Hides all three buttons before choosing, because a reused dialog may still show those of its
// previous record. With a null record it stops there: no button is shown and the texts stay as
// they were.
void GenericDialog::SetDialog(const std::shared_ptr<const GenericDialogXmlModel>& record) {
    genericDialogXmlModel = record;
    ShowButton(okButton, false);
    ShowButton(yesButton, false);
    ShowButton(noButton, false);
    if (!record) {
        return;
    }
    ShowLocalizedText(titleText.Get(), record->title);
    ShowLocalizedText(messageText.Get(), record->message);
    // Two buttons mean Yes and No, one means OK, and any other count shows none.
    if (record->buttons == 2) {
        // The record's own label wins; without one the shared localization id is used. The OK
        // button below has no label of its own in the record.
        ShowLocalizedText(yesButtonText.Get(),
                          record->yesText.value_or(std::string(YES_BUTTON_LOCALIZATION_ID)));
        ShowLocalizedText(noButtonText.Get(),
                          record->noText.value_or(std::string(NO_BUTTON_LOCALIZATION_ID)));
        ShowButton(yesButton, true);
        ShowButton(noButton, true);
        // A question starts with the keyboard on its safe answer: Return alone never says yes.
        if (engine::EventSystem* events = engine::EventSystem::current()) {
            events->Focus(noButton.Get());
        }
    } else if (record->buttons == 1) {
        ShowLocalizedText(okButtonText.Get(), std::string(OK_BUTTON_LOCALIZATION_ID));
        ShowButton(okButton, true);
    }
}

// Without a chef nothing plays and the enter event is not sent. The callback reads `result` when
// the recipe completes, not when it starts, so the event carries whatever the dialog holds at that
// moment.
void GenericDialog::PlayEnterRecipe() {
    if (GenericDialogChef* chef = genericDialogChef.Get()) {
        chef->Cook(chef->onEnterRecipe, [this] {
            engine::Log::Info("Generic Dialog Enter Recipe completed");
            Messages::Broadcast(this, GenericDialogEnterCompletedEvent::CreateInstance(
                                          result, genericDialogXmlModel));
        });
    }
}

void GenericDialog::OnOkButtonSelected() {
    Close(EGenericDialogResult::OK);
}

void GenericDialog::OnYesButtonSelected() {
    Close(EGenericDialogResult::YES);
}

void GenericDialog::OnNoButtonSelected() {
    Close(EGenericDialogResult::NO);
}

// `result` doubles as the closing flag. If Yes is pressed and then No during the exit, the second
// call finds YES instead of NOT_SET and returns, so the exit plays once and reports YES. The chef
// is checked before `result` is written, so a dialog without one stays unanswered.
void GenericDialog::Close(EGenericDialogResult pressed) {
    GenericDialogChef* chef = genericDialogChef.Get();
    if (result != EGenericDialogResult::NOT_SET || chef == nullptr) {
        return;
    }
    result = pressed;
    chef->Cook(chef->onExitRecipe, [this] { OnExitRecipeCompleted(); });
}

// The event goes out before the release, while `result` and the record still belong to this
// showing. Once released, the object can be filled again with another record.
void GenericDialog::OnExitRecipeCompleted() {
    engine::Log::Info("Generic Dialog Exit Recipe completed");
    Messages::Broadcast(
        this, GenericDialogExitCompletedEvent::CreateInstance(result, genericDialogXmlModel));
    ReleaseEntry(gameObject(), TEMPLATE_PATH);
}

}  // namespace tarnwick
