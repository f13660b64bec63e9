/*
 * Ties the toggle to the player's saved showTutorial setting: enabling the button loads it, a
 * click writes it back.
 */
#include "shell/TutorialButton.h"

#include "platform/scene/ComponentType.h"
#include "shell/GameManager.h"

namespace tarnwick {

void TutorialButton::DescribeType(engine::ComponentType& type) {
    ToggleButton::DescribeType(type);
    type.Method("OnClick", &TutorialButton::OnClick,
                "whether the next new game starts with the tutorial");
}

void TutorialButton::OnEnable() {
    if (GameManager* game = GameManager::instance(); game != nullptr && game->localPlayer) {
        SetState(game->localPlayer->playerSettings.showTutorial);
    }
}

void TutorialButton::OnClick() {
    GameManager* game = GameManager::instance();
    // Returns before the flip, so without a player the look does not change to a value that could
    // not be saved.
    if (game == nullptr || !game->localPlayer) {
        return;
    }
    SetState(!state);
    game->localPlayer->playerSettings.showTutorial = state;
    game->SavePlayer();
}

}  // namespace tarnwick
