/*
 * Works through a queue of child steps, taking a child off when it fails. Awake() gathers the
 * children once, Prepare() refills the queue from them and arms the first, and Use() asks
 * whichever child is at the front.
 */
#include "cookbook/FallbackIngredient.h"

#include "cookbook/Recipe.h"
#include "platform/core/GameObject.h"

namespace tarnwick {

void FallbackIngredient::Awake() {
    ingredients_ = GatherChildIngredients(gameObject());
    for (const auto& ingredient : ingredients_) {
        ingredient->SetRecipe(recipe());
    }
}

void FallbackIngredient::Prepare() {
    status_ = CookbookStatus::Running;
    if (ingredients_.empty()) {
        return;
    }
    // A run that ended in success leaves its winner and the untried children queued, so they are
    // cleared before refilling.
    ingredientsQueue_.Clear();
    for (const auto& ingredient : ingredients_) {
        ingredientsQueue_.Enqueue(ingredient);
    }
    PrepareChild(ingredientsQueue_.Peek());
}

CookbookStatus FallbackIngredient::Use(float deltaTime) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    if (ingredientsQueue_.Count() == 0) {
        status_ = CookbookStatus::Failure;
        return status_;
    }
    while (true) {
        // A destroyed child counts as Success here, which makes the whole fallback succeed.
        const CookbookStatus answer = UseChild(ingredientsQueue_.Peek(), deltaTime);
        if (answer == CookbookStatus::Running) {
            return CookbookStatus::Running;
        }
        if (answer == CookbookStatus::Success) {
            status_ = CookbookStatus::Success;
            return status_;
        }
        ingredientsQueue_.Dequeue();
        if (ingredientsQueue_.Count() == 0) {
            status_ = CookbookStatus::Failure;
            return status_;
        }
        // The next child is prepared and tried in the same call, so failures cost no extra frame.
        PrepareChild(ingredientsQueue_.Peek());
    }
}

}  // namespace tarnwick
