/*
 * Passes the same delta to all children on each use, records their answers, then derives its own
 * status from the whole record. `ingredientsStatus_` runs parallel to `ingredients_`: the entry at
 * an index belongs to the child at that index, and Prepare resets them all to Running.
 */
#include "cookbook/ParallelIngredient.h"

#include "cookbook/Recipe.h"
#include "platform/core/GameObject.h"

#include <algorithm>

namespace tarnwick {

void ParallelIngredient::Awake() {
    ingredients_ = GatherChildIngredients(gameObject());
    for (const auto& ingredient : ingredients_) {
        ingredient->SetRecipe(recipe());
    }
}

void ParallelIngredient::Prepare() {
    status_ = CookbookStatus::Running;
    ingredientsStatus_.clear();
    for (const auto& ingredient : ingredients_) {
        PrepareChild(ingredient);
        ingredientsStatus_.push_back(CookbookStatus::Running);
    }
}

CookbookStatus ParallelIngredient::Use(float deltaTime) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    // Ensures a slot for each child before the indexed writes below; after a Prepare the size
    // already matches and nothing changes.
    ingredientsStatus_.resize(ingredients_.size(), CookbookStatus::Running);
    // All children are used before any answer is judged, so a failure of the first does not keep
    // this delta from the rest.
    for (std::size_t i = 0; i < ingredients_.size(); ++i) {
        ingredientsStatus_[i] = UseChild(ingredients_[i], deltaTime);
    }
    const auto is = [](CookbookStatus wanted) {
        return [wanted](CookbookStatus answer) { return answer == wanted; };
    };
    // `all_of` holds for an empty range, so a step without children succeeds on its first use.
    // Success with Running matches neither test and goes on; Running with Failure fails without
    // waiting.
    if (std::all_of(ingredientsStatus_.begin(), ingredientsStatus_.end(),
                    is(CookbookStatus::Success))) {
        status_ = CookbookStatus::Success;
    } else if (std::any_of(ingredientsStatus_.begin(), ingredientsStatus_.end(),
                           is(CookbookStatus::Failure))) {
        status_ = CookbookStatus::Failure;
    }
    return status_;
}

}  // namespace tarnwick
