/*
 * Walks through the child steps with an index and counts finished passes. Awake() gathers the
 * children, Prepare() rewinds both counters and arms the first child, and Use() advances the
 * current one. Later children are prepared just before their first use, so they start fresh in
 * each pass.
 */
#include "cookbook/CountedLoopIngredient.h"

#include "cookbook/Recipe.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

void CountedLoopIngredient::DescribeType(engine::ComponentType& type) {
    type.Field("times", &CountedLoopIngredient::times,
               "passes over the children; 1 or less runs one pass");
}

void CountedLoopIngredient::Awake() {
    ingredients_ = GatherChildIngredients(gameObject());
    for (const auto& ingredient : ingredients_) {
        ingredient->SetRecipe(recipe());
    }
}

void CountedLoopIngredient::Prepare() {
    status_ = CookbookStatus::Running;
    timesCount_ = 0;
    if (ingredients_.empty()) {
        return;
    }
    currentIndex_ = 0;
    PrepareChild(ingredients_.front());
}

CookbookStatus CountedLoopIngredient::Use(float deltaTime) {
    if (status_ != CookbookStatus::Running || ingredients_.empty()) {
        return status_;
    }
    const auto count = static_cast<int>(ingredients_.size());
    CookbookStatus answer =
        UseChild(ingredients_[static_cast<std::size_t>(currentIndex_)], deltaTime);
    while (answer == CookbookStatus::Success) {
        ++currentIndex_;
        if (currentIndex_ < count) {
            const auto& next = ingredients_[static_cast<std::size_t>(currentIndex_)];
            PrepareChild(next);
            // The next child runs in the same call and receives the full deltaTime again, so time
            // is not split between children.
            answer = UseChild(next, deltaTime);
            continue;
        }
        ++timesCount_;
        // A new pass waits for the next call. With times = 3 and children that succeed at once,
        // three calls answer Running, Running, Success; with times = 0 the count is already 1, so
        // one pass ends it.
        if (timesCount_ < times) {
            currentIndex_ = 0;
            PrepareChild(ingredients_.front());
            return CookbookStatus::Running;
        }
        status_ = CookbookStatus::Success;
        return status_;
    }
    return CookbookStatus::Running;
}

}  // namespace tarnwick
