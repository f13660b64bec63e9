/*
 * Asks the cinematic menu to hide its current scene, once per run.
 */
#include "cookbook/HideCurrentCinematicSceneIngredient.h"

#include "cookbook/CinematicMenu.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

void HideCurrentCinematicSceneIngredient::DescribeType(engine::ComponentType& type) {
    type.Field("cinematicMenu", &HideCurrentCinematicSceneIngredient::cinematicMenu,
               "the cinematic whose picture is switched off");
}

CookbookStatus HideCurrentCinematicSceneIngredient::Use(float /*deltaTime*/) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    CinematicMenu* menu = cinematicMenu.Get();
    if (menu == nullptr) {
        return EndForMissing("cinematicMenu");
    }
    // The menu decides what is current at this moment, so the step depends on which scene was
    // shown before it. Once status_ is Success, later uses leave a newer scene alone.
    menu->HideCurrentScene();
    status_ = CookbookStatus::Success;
    return status_;
}

}  // namespace tarnwick
