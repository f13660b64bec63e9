#pragma once

#include "cookbook/Chef.h"
#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "cookbook/Recipe.h"
#include "platform/core/Ref.h"

namespace tarnwick::engine {
class ComponentType;
}

namespace tarnwick {

// Queues a recipe on another chef without aborting what it cooks, and succeeds at once without
// waiting for it; fails, with an error, when that chef's queue is full.
class CookForeignRecipeIngredient : public Ingredient {
public:
    static void DescribeType(engine::ComponentType& type);

    CookbookStatus Use(float deltaTime) override;

    engine::Ref<Chef> chef;
    engine::Ref<Recipe> recipeToCook;
};

}  // namespace tarnwick
