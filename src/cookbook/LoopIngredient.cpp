/*
 * Cycles through the child steps gathered in Awake, with `currentIndex_` marking the one in
 * progress between uses. A child is prepared before its first use in a pass: the first child by
 * Prepare or by the wrap-around, the others by Use as it reaches them.
 */
#include "cookbook/LoopIngredient.h"

#include "cookbook/Recipe.h"
#include "platform/core/GameObject.h"

namespace tarnwick {

void LoopIngredient::Awake() {
    ingredients_ = GatherChildIngredients(gameObject());
    for (const auto& ingredient : ingredients_) {
        ingredient->SetRecipe(recipe());
    }
}

void LoopIngredient::Prepare() {
    status_ = CookbookStatus::Running;
    if (ingredients_.empty()) {
        return;
    }
    currentIndex_ = 0;
    PrepareChild(ingredients_.front());
}

CookbookStatus LoopIngredient::Use(float deltaTime) {
    // Without children the answer stays Running, as Prepare set it, and the indexing below never
    // meets an empty list.
    if (status_ != CookbookStatus::Running || ingredients_.empty()) {
        return status_;
    }
    const auto count = static_cast<int>(ingredients_.size());
    CookbookStatus answer =
        UseChild(ingredients_[static_cast<std::size_t>(currentIndex_)], deltaTime);
    while (answer != CookbookStatus::Running) {
        ++currentIndex_;
        if (currentIndex_ >= count) {
            currentIndex_ = 0;
            PrepareChild(ingredients_.front());
            // Returning at the wrap limits one use to the end of one pass. If all children finish
            // at once, going straight on would never leave this loop.
            return CookbookStatus::Running;
        }
        const auto& next = ingredients_[static_cast<std::size_t>(currentIndex_)];
        PrepareChild(next);
        answer = UseChild(next, deltaTime);
    }
    return CookbookStatus::Running;
}

}  // namespace tarnwick
