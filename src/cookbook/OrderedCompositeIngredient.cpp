/*
 * Walks the children through a queue that Prepare refills and whose front is the child in
 * progress. Use asks the front child and, once it has finished, either ends the walk or drops it
 * and prepares the next. The two statuses given to the constructor decide which answer ends the
 * walk early, so one loop serves opposite policies.
 */
#include "cookbook/OrderedCompositeIngredient.h"

#include "cookbook/Recipe.h"
#include "platform/core/GameObject.h"

namespace tarnwick {

void OrderedCompositeIngredient::Awake() {
    ingredients_ = GatherChildIngredients(gameObject());
    for (const auto& ingredient : ingredients_) {
        ingredient->SetRecipe(recipe());
    }
}

void OrderedCompositeIngredient::Prepare() {
    status_ = CookbookStatus::Running;
    if (ingredients_.empty()) {
        return;
    }
    ingredientsQueue_.Clear();
    for (const auto& ingredient : ingredients_) {
        ingredientsQueue_.Enqueue(ingredient);
    }
    // Only the front child is prepared here; the others wait until Use reaches them, so a child
    // the walk never reaches is never prepared.
    PrepareChild(ingredientsQueue_.Peek());
}

CookbookStatus OrderedCompositeIngredient::Use(float deltaTime) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    if (ingredientsQueue_.Count() == 0) {
        status_ = exhausted_;
        return status_;
    }
    while (true) {
        const CookbookStatus answer = UseChild(ingredientsQueue_.Peek(), deltaTime);
        if (answer == CookbookStatus::Running) {
            return CookbookStatus::Running;
        }
        // With `decisive_` Failure and `exhausted_` Success, children answering Success then
        // Failure end the walk at the second, and a third is not touched.
        if (answer == decisive_) {
            status_ = decisive_;
            return status_;
        }
        ingredientsQueue_.Dequeue();
        if (ingredientsQueue_.Count() == 0) {
            status_ = exhausted_;
            return status_;
        }
        PrepareChild(ingredientsQueue_.Peek());
    }
}

}  // namespace tarnwick
