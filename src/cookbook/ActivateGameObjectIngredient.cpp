/*
 * Runs as a one-shot step: the first Use that finds the step running sets the target's active flag
 * from the authored value and reports success.
 */
#include "cookbook/ActivateGameObjectIngredient.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

void ActivateGameObjectIngredient::DescribeType(engine::ComponentType& type) {
    type.Field("targetGameObject", &ActivateGameObjectIngredient::targetGameObject,
               "the scene object switched on or off")
        .Field("active", &ActivateGameObjectIngredient::active, "on (true) or off (false)");
}

CookbookStatus ActivateGameObjectIngredient::Use(float /*deltaTime*/) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    engine::GameObject* target = targetGameObject.Get();
    // The reference is looked up at use, so a target that is gone ends the step through
    // EndForMissing with the field's name.
    if (target == nullptr) {
        return EndForMissing("targetGameObject");
    }
    target->SetActive(active);
    status_ = CookbookStatus::Success;
    return status_;
}

}  // namespace tarnwick
