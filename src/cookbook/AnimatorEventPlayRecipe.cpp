/*
 * Passes a recipe name from an animation event on to one of two referenced chefs. Both public
 * methods go through the same helper, CookOn, and differ only in the reference and the field name
 * they give it. The chef then finds the recipe and cooks it.
 */
#include "cookbook/AnimatorEventPlayRecipe.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {
namespace {

// A missing chef is only warned about, with the caller's path and the field name to find it by. An
// unknown recipe name is logged by the chef itself.
void CookOn(const engine::Ref<AnimatorEventChef>& chef, const std::string& recipeName,
            const AnimatorEventPlayRecipe& caller, const char* field) {
    if (AnimatorEventChef* target = chef.Get(); target != nullptr) {
        target->CookRecipeByName(recipeName);
        return;
    }
    engine::Log::Warning("AnimatorEventPlayRecipe on {} has no {}; recipe {} is not cooked",
                         caller.gameObject().Path(), field, recipeName);
}

}  // namespace

// The two methods are registered by name because events reach them by that name, so the strings
// matter as much as the functions.
void AnimatorEventPlayRecipe::DescribeType(engine::ComponentType& type) {
    type.Field("animatorEventChef", &AnimatorEventPlayRecipe::animatorEventChef,
               "the chef PlayRecipe cooks on")
        .Field("foreignAnimatorEventChef", &AnimatorEventPlayRecipe::foreignAnimatorEventChef,
               "the chef PlayForeignRecipe cooks on")
        .Method("PlayRecipe", &AnimatorEventPlayRecipe::PlayRecipe,
                "cooks the named recipe of animatorEventChef")
        .Method("PlayForeignRecipe", &AnimatorEventPlayRecipe::PlayForeignRecipe,
                "cooks the named recipe of foreignAnimatorEventChef");
}

void AnimatorEventPlayRecipe::PlayRecipe(const std::string& recipeName) {
    CookOn(animatorEventChef, recipeName, *this, "animatorEventChef");
}

void AnimatorEventPlayRecipe::PlayForeignRecipe(const std::string& recipeName) {
    CookOn(foreignAnimatorEventChef, recipeName, *this, "foreignAnimatorEventChef");
}

}  // namespace tarnwick
