/*
 * Switches one graphic on or off within a single use, then repeats its answer until it is prepared
 * again.
 */
#include "cookbook/EnableRendererIngredient.h"

#include "platform/scene/ComponentType.h"
#include "platform/ui/Graphic.h"

namespace tarnwick {

void EnableRendererIngredient::DescribeType(engine::ComponentType& type) {
    type.Field("targetRenderer", &EnableRendererIngredient::targetRenderer,
               "the image, raw image or text enabled or disabled")
        .Field("toEnable", &EnableRendererIngredient::toEnable, "drawn (true) or hidden (false)");
}

CookbookStatus EnableRendererIngredient::Use(float /*deltaTime*/) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    engine::Graphic* target = targetRenderer.Get();
    // The reference is resolved at use, so a graphic destroyed after loading ends the step with
    // Success and a warning.
    if (target == nullptr) {
        return EndForMissing("targetRenderer");
    }
    target->SetEnabled(toEnable);
    status_ = CookbookStatus::Success;
    return status_;
}

}  // namespace tarnwick
