#include "screens/QuitGameSessionButton.h"

#include "content/GenericDialogXmlModel.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Canvas.h"
#include "screens/GenericDialog.h"
#include "screens/GenericDialogExitCompletedEvent.h"
#include "screens/ScreenEntryUtils.h"
#include "shell/GameManager.h"
#include "simulation/IScenesFlow.h"

namespace tarnwick {

void QuitGameSessionButton::DescribeType(engine::ComponentType& type) {
    type.Field("uiWorldCanvas", &QuitGameSessionButton::uiWorldCanvas,
               "the canvas the confirmation opens on")
        .Method("OnButtonSelected", &QuitGameSessionButton::OnButtonSelected,
                "the quit button was tapped");
}

void QuitGameSessionButton::OnEnable() {
    Subscribe(GenericDialogExitCompletedEvent::EVENT_NAME, this,
              &QuitGameSessionButton::OnGenericDialogExitCompleted);
}

void QuitGameSessionButton::OnDisable() {
    quitGameSessionDialog.Reset();
    Unsubscribe(GenericDialogExitCompletedEvent::EVENT_NAME, this);
}

void QuitGameSessionButton::OnButtonSelected() {
    const GenericDialog* open = quitGameSessionDialog.Get();
    if ((open != nullptr && open->gameObject().activeSelf()) || !uiWorldCanvas) {
        return;
    }
    quitGameSessionDialog =
        GenericDialog::Show(QUIT_GAME_DIALOG_XML_ID, uiWorldCanvas->transform());
}

void QuitGameSessionButton::OnGenericDialogExitCompleted(
    const Messages::EventMessage& eventMessage) {
    const auto payload =
        EventObject::GetInstance<GenericDialogExitCompletedEvent>(eventMessage.eventObject);
    if (!payload || !payload->genericDialogXmlModel ||
        payload->genericDialogXmlModel->id != QUIT_GAME_DIALOG_XML_ID ||
        payload->result != EGenericDialogResult::YES) {
        return;
    }
    if (GameManager* manager = GameManager::instance()) {
        manager->localPlayer->QuitGameSession();
        manager->SavePlayer();
    }
    LeaveMainScene();
}

void QuitGameSessionButton::LeaveMainScene() {
    if (IScenesFlow* flow = IScenesFlow::Current()) {
        flow->UnloadingMainScene();
    } else {
        engine::Log::Warning("QuitGameSessionButton - no scene flow: the game screen stays");
    }
}

}  // namespace tarnwick
