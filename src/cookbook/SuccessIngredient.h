#pragma once

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"

namespace tarnwick {

// A step that succeeds at once.
class SuccessIngredient : public Ingredient {
public:
    CookbookStatus Use(float deltaTime) override;
};

}  // namespace tarnwick
