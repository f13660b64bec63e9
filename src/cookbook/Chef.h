#pragma once

// A chef cooks one recipe at a time, advancing the front recipe of its queue on every fixed tick
// by the fixed step; the recipe behind it waits. A recipe that ends, in success or failure, is
// reported through its completion callback; only AbortRecipe reports through the abort callback.
// Callbacks run inside the chef's fixed tick or inside Cook / AbortRecipe and may cook again on
// the same chef: the recipe has left the queue before its callback runs.

#include "cookbook/Recipe.h"
#include "foundation/BaseBehaviour.h"
#include "foundation/RemovableQueue.h"
#include "platform/core/Ref.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace tarnwick::engine {
class ComponentType;
}

namespace tarnwick {

// Something callable without arguments that is not already a std::function.
template <typename F>
concept BareCallable =
    std::is_invocable_v<F&> && !std::is_same_v<std::remove_cvref_t<F>, std::function<void()>>;

class Chef : public BaseBehaviour {
public:
    using Callback = std::function<void()>;

    static constexpr int MAX_RECIPES_IN_QUEUE = 2;

    bool Cook(const engine::Ref<Recipe>& recipe) { return Cook(recipe, {}, {}, true); }
    bool Cook(const engine::Ref<Recipe>& recipe, bool stopCurrentRecipe) {
        return Cook(recipe, {}, {}, stopCurrentRecipe);
    }
    bool Cook(const engine::Ref<Recipe>& recipe, Callback onRecipeCompleted,
              bool abortCurrentRecipe = true) {
        return Cook(recipe, std::move(onRecipeCompleted), {}, abortCurrentRecipe);
    }
    // Lets a lambda without captures pick the callback form rather than the bool one.
    template <BareCallable F>
    bool Cook(const engine::Ref<Recipe>& recipe, F&& onRecipeCompleted,
              bool abortCurrentRecipe = true) {
        return Cook(recipe, Callback(std::forward<F>(onRecipeCompleted)), {}, abortCurrentRecipe);
    }
    // With `abortCurrentRecipe` the front recipe is aborted first. False, with a warning, when
    // the queue is still full; otherwise the recipe joins the queue with these callbacks (empty
    // ones clear them) and starts at the first fixed tick that finds it at the front.
    bool Cook(const engine::Ref<Recipe>& recipe, Callback onRecipeCompleted,
              Callback onRecipeAborted, bool abortCurrentRecipe);

    bool CanCook() const { return recipesQueue_.Count() < MAX_RECIPES_IN_QUEUE; }
    // Aborts and removes the front recipe, then calls its abort callback.
    void AbortRecipe();
    // Aborts and removes the front recipe without a callback.
    void StopCurrentRecipe();

    // Front = the recipe being cooked; behind it, the one waiting.
    const RemovableQueue<engine::Ref<Recipe>>& recipesQueue() const { return recipesQueue_; }

protected:
    // The creation step, extended by chefs that collect their recipes.
    void Awake() override {}
    void FixedUpdate() override;

private:
    RemovableQueue<engine::Ref<Recipe>> recipesQueue_;
};

}  // namespace tarnwick
