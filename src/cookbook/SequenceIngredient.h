#pragma once

// Runs its child steps one after another; children that finish at once chain within one use.
// The first failing child fails the sequence and stays at the front. Without children it
// succeeds on its first use.

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "foundation/RemovableQueue.h"
#include "platform/core/Ref.h"

#include <vector>

namespace tarnwick {

class SequenceIngredient : public Ingredient {
public:
    void Prepare() override;
    CookbookStatus Use(float deltaTime) override;

    const std::vector<engine::Ref<Ingredient>>& ingredients() const { return ingredients_; }

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<Ingredient>> ingredients_;
    RemovableQueue<engine::Ref<Ingredient>> ingredientsQueue_;
};

}  // namespace tarnwick
