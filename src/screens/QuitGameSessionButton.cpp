/*
 * Turns a tap on the quit button into a confirmation dialog, and a Yes to that dialog into a
 * request to the session's day-turn view to leave for the menu. The answer is not read from the
 * dialog reference: it arrives on the event bus, where the component listens only between OnEnable
 * and OnDisable, and is matched by dialog id.
 */
#include "screens/QuitGameSessionButton.h"

#include "content/GenericDialogXmlModel.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Canvas.h"
#include "screens/CurrentGameSession.h"
#include "screens/GenericDialog.h"
#include "screens/GenericDialogExitCompletedEvent.h"
#include "screens/ScreenEntryUtils.h"
#include "simulation/GameSession.h"
#include "simulation/IDayTurnView.h"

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
    // The reference can still point at a dialog that has been switched off, so activeSelf decides
    // whether one is open; a closed one is simply replaced by the next tap.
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
    // Other screens raise generic dialogs too, and their closing arrives here as the same event.
    // Without the id check, a Yes to another question would end the game.
    if (!payload || !payload->genericDialogXmlModel ||
        payload->genericDialogXmlModel->id != QUIT_GAME_DIALOG_XML_ID ||
        payload->result != EGenericDialogResult::YES) {
        return;
    }
    LeaveMainScene();
}

void QuitGameSessionButton::LeaveMainScene() {
    // The same way out as a game whose game-over dialog has closed: the game is quit, the
    // profile saved and the menu loaded.
    GameSession* session = CurrentGameSession();
    IDayTurnView* view = session != nullptr ? session->dayTurnView : nullptr;
    if (view == nullptr) {
        engine::Log::Warning(
            "QuitGameSessionButton - no game on a view to leave: the screen stays");
        return;
    }
    view->LeaveForMenu();
}

}  // namespace tarnwick
