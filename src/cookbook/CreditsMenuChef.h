#pragma once

#include "cookbook/Chef.h"
#include "cookbook/Recipe.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

// The chef of the credits; its screen cooks these authored recipes.
class CreditsMenuChef : public Chef {
public:
    static void DescribeType(engine::ComponentType& type) {
        type.Field("playCreditsRecipe", &CreditsMenuChef::playCreditsRecipe, "the credits roll");
    }

    engine::Ref<Recipe> playCreditsRecipe;
};

}  // namespace tarnwick
