#pragma once

// The quit button of the game screen: it asks for confirmation with the generic dialog 5001
// and, on Yes, quits the running game, saves the profile and leaves the main scene. A tap while
// its dialog is open is ignored.

#include "content/TarnwickGameConstants.h"
#include "foundation/BaseBehaviour.h"
#include "foundation/EventMessage.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace tarnwick {
namespace engine {
class Canvas;
class ComponentType;
}  // namespace engine

class GenericDialog;

class QuitGameSessionButton : public BaseBehaviour {
public:
    static constexpr std::int32_t QUIT_GAME_DIALOG_XML_ID =
        TarnwickGameConstants::QUIT_GAME_DIALOG_XML_ID;

    static void DescribeType(engine::ComponentType& type);

    // The canvas the dialog opens on: the game screen's world canvas.
    engine::Ref<engine::Canvas> uiWorldCanvas;
    engine::Ref<GenericDialog> quitGameSessionDialog;

    void OnButtonSelected();
    void OnGenericDialogExitCompleted(const Messages::EventMessage& eventMessage);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Asks the view the running game is played on to take the player back to the menu.
    void LeaveMainScene();
};

}  // namespace tarnwick
