/*
 * Hands a recipe over to a different chef: both references are checked first, then the chef is
 * asked whether it can take the recipe, and the answer is kept in status_ so a later use does not
 * queue it again.
 */
#include "cookbook/CookForeignRecipeIngredient.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

void CookForeignRecipeIngredient::DescribeType(engine::ComponentType& type) {
    type.Field("chef", &CookForeignRecipeIngredient::chef, "the chef that cooks the recipe")
        .Field("recipeToCook", &CookForeignRecipeIngredient::recipeToCook,
               "the recipe queued on that chef");
}

CookbookStatus CookForeignRecipeIngredient::Use(float /*deltaTime*/) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    Chef* cook = chef.Get();
    // A missing chef or recipe ends the step with Success, unlike a chef that refuses, which gives
    // Failure.
    if (cook == nullptr) {
        return EndForMissing("chef");
    }
    if (!recipeToCook) {
        return EndForMissing("recipeToCook");
    }
    if (cook->CanCook()) {
        // CanCook() comes first so that a refusal can be told from a queued recipe.
        cook->Cook(recipeToCook, {}, {}, false);
        status_ = CookbookStatus::Success;
        return status_;
    }
    engine::Log::Error("CookRecipeIngredient - chef:{} can't cook recipe {}",
                       cook->gameObject().name(), recipeToCook->gameObject().name());
    status_ = CookbookStatus::Failure;
    return status_;
}

}  // namespace tarnwick
