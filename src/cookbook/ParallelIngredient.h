#pragma once

// Runs every child step on each use, finished ones repeating their answer. It succeeds once all
// of them have succeeded and fails as soon as one fails, leaving the others where they are.

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "platform/core/Ref.h"

#include <vector>

namespace tarnwick {

class ParallelIngredient : public Ingredient {
public:
    void Prepare() override;
    CookbookStatus Use(float deltaTime) override;

    const std::vector<engine::Ref<Ingredient>>& ingredients() const { return ingredients_; }
    const std::vector<CookbookStatus>& ingredientsStatus() const { return ingredientsStatus_; }

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<Ingredient>> ingredients_;
    std::vector<CookbookStatus> ingredientsStatus_;
};

}  // namespace tarnwick
