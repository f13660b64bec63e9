/*
 * Cycles one player setting through its values and shows the look that matches. OnEnable reads the
 * stored value each time the cell appears, SetState keeps it and switches the looks, and OnClick
 * advances it, stores it in the profile and saves.
 */
#include "shell/ExactEffectsButton.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"
#include "shell/GameManager.h"

namespace tarnwick {
namespace {
// A look that is not set is skipped, so a cell may lack one.
void ShowLook(const engine::Ref<engine::GameObject>& look, bool shown) {
    if (engine::GameObject* object = look.Get()) {
        object->SetActive(shown);
    }
}
}  // namespace

void ExactEffectsButton::DescribeType(engine::ComponentType& type) {
    type.Field("offLook", &ExactEffectsButton::offLook, "shown when the effects are hidden")
        .Field("directionLook", &ExactEffectsButton::directionLook,
               "shown when the effects show as marks")
        .Field("exactLook", &ExactEffectsButton::exactLook,
               "shown when the effects show as figures")
        .Method("OnClick", &ExactEffectsButton::OnClick,
                "what the option buttons tell about their effects");
}

void ExactEffectsButton::OnEnable() {
    if (GameManager* game = GameManager::instance(); game != nullptr && game->localPlayer) {
        SetState(game->localPlayer->playerSettings.exactEffects);
    }
}

void ExactEffectsButton::SetState(EExactEffects value) {
    state_ = value;
    ShowLook(offLook, value == EExactEffects::OFF);
    ShowLook(directionLook, value == EExactEffects::DIRECTION);
    ShowLook(exactLook, value == EExactEffects::EXACT);
}

void ExactEffectsButton::OnClick() {
    GameManager* game = GameManager::instance();
    if (game == nullptr || !game->localPlayer) {
        return;
    }
    // SetState runs first because it updates state_, which the next line copies into the profile
    // before the save.
    SetState(NextExactEffects(state_));
    game->localPlayer->playerSettings.exactEffects = state_;
    game->SavePlayer();
}

}  // namespace tarnwick
