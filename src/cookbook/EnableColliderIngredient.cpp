/*
 * Sets the pointer-hit flag of one graphic and is done within a single use.
 */
#include "cookbook/EnableColliderIngredient.h"

#include "platform/scene/ComponentType.h"
#include "platform/ui/Graphic.h"

namespace tarnwick {

void EnableColliderIngredient::DescribeType(engine::ComponentType& type) {
    type.Field("targetCollider", &EnableColliderIngredient::targetCollider,
               "the graphic whose pointer hits are switched on or off")
        .Field("toEnable", &EnableColliderIngredient::toEnable,
               "takes pointer hits (true) or lets them through (false)");
}

CookbookStatus EnableColliderIngredient::Use(float /*deltaTime*/) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    engine::Graphic* target = targetCollider.Get();
    // A missing graphic is logged and answered with Success, so the recipe goes on.
    if (target == nullptr) {
        return EndForMissing("targetCollider");
    }
    // This leaves the graphic's enabled state alone, so it can stay visible while pointer hits
    // pass through it.
    target->raycastTarget = toEnable;
    status_ = CookbookStatus::Success;
    return status_;
}

}  // namespace tarnwick
