/*
 * Keeps a short queue of recipes and drives the front one from the fixed tick. Cook adds to the
 * back, FixedUpdate starts and advances the front until it stops running, and AbortRecipe and
 * StopCurrentRecipe take it off early. The callbacks are stored on the recipe, not in the queue,
 * so cooking a recipe again replaces them.
 */
#include "cookbook/Chef.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace tarnwick {

bool Chef::Cook(const engine::Ref<Recipe>& recipe, Callback onRecipeCompleted,
                Callback onRecipeAborted, bool abortCurrentRecipe) {
    Recipe* dish = recipe.Get();
    if (dish == nullptr) {
        engine::Log::Warning("{} can't cook a recipe that does not exist", gameObject().name());
        return false;
    }
    // The abort comes after the null check, so a bad reference does not cost the current recipe,
    // and before the capacity check, so it can free a place: a queue of 2 drops to 1 and accepts
    // the new recipe.
    if (abortCurrentRecipe) {
        AbortRecipe();
    }
    if (!CanCook()) {
        engine::Log::Warning(
            "{} can't cook recipe {} because there are too many recipes in the queue",
            gameObject().name(), dish->gameObject().name());
        return false;
    }
    recipesQueue_.Enqueue(recipe);
    dish->onRecipeCompleted = std::move(onRecipeCompleted);
    dish->onRecipeAborted = std::move(onRecipeAborted);
    return true;
}

void Chef::AbortRecipe() {
    if (recipesQueue_.Count() == 0) {
        return;
    }
    const engine::Ref<Recipe> front = recipesQueue_.Dequeue();
    if (Recipe* recipe = front.Get(); recipe != nullptr) {
        recipe->Abort();
        // A copy: the callback may cook this recipe again, which replaces the stored one.
        if (const Callback aborted = recipe->onRecipeAborted; aborted) {
            aborted();
        }
    }
}

void Chef::StopCurrentRecipe() {
    if (recipesQueue_.Count() == 0) {
        return;
    }
    if (Recipe* recipe = recipesQueue_.Dequeue().Get(); recipe != nullptr) {
        recipe->Abort();
    }
}

void Chef::FixedUpdate() {
    if (recipesQueue_.Count() == 0) {
        return;
    }
    const engine::Ref<Recipe> front = recipesQueue_.Peek();
    Recipe* recipe = front.Get();
    if (recipe == nullptr) {
        engine::Log::Warning("{}: a queued recipe is gone and is dropped", gameObject().name());
        recipesQueue_.Dequeue();
        return;
    }
    if (!recipe->IsCooking()) {
        recipe->StartCooking();
    }
    const CookbookStatus status = recipe->Execute(engine::Time::fixedDeltaTime());
    // A running recipe stays at the front and is advanced again on the next tick.
    if (status == CookbookStatus::Running) {
        return;
    }
    // A step may have aborted this very recipe on its own chef while it ran.
    if (recipesQueue_.Count() == 0 || !(recipesQueue_.Peek() == front) || !front) {
        return;
    }
    recipesQueue_.Dequeue();
    if (const Callback completed = recipe->onRecipeCompleted; completed) {
        completed();
    }
}

}  // namespace tarnwick
