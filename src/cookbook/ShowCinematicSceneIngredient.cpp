/*
 * A single Use checks both references, hands the template to the menu and succeeds; after that the
 * stored status is returned, so repeated calls do not show the scene again.
 */
#include "cookbook/ShowCinematicSceneIngredient.h"

#include "cookbook/CinematicMenu.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/ObjectTemplate.h"

namespace tarnwick {

void ShowCinematicSceneIngredient::DescribeType(engine::ComponentType& type) {
    type.Field("cinematicSceneTemplate", &ShowCinematicSceneIngredient::cinematicSceneTemplate,
               "the picture scene to show")
        .Field("cinematicMenu", &ShowCinematicSceneIngredient::cinematicMenu,
               "the cinematic whose stage shows it");
}

CookbookStatus ShowCinematicSceneIngredient::Use(float /*deltaTime*/) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    CinematicMenu* menu = cinematicMenu.Get();
    if (menu == nullptr) {
        return EndForMissing("cinematicMenu");
    }
    // Tested after the menu, so when both are missing the step ends over cinematicMenu. The test
    // also guards the dereference below.
    if (!cinematicSceneTemplate) {
        return EndForMissing("cinematicSceneTemplate");
    }
    menu->ShowScene(*cinematicSceneTemplate);
    status_ = CookbookStatus::Success;
    return status_;
}

}  // namespace tarnwick
