#pragma once

#include "cookbook/Chef.h"
#include "cookbook/Recipe.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

// The chef of the main scene's sky; its screen cooks these authored recipes.
class MainSceneChef : public Chef {
public:
    static void DescribeType(engine::ComponentType& type) {
        type.Field("skyChangeToNightRecipe", &MainSceneChef::skyChangeToNightRecipe,
                   "the sky turning to night")
            .Field("skyChangeToDayRecipe", &MainSceneChef::skyChangeToDayRecipe,
                   "the sky turning to day");
    }

    engine::Ref<Recipe> skyChangeToNightRecipe;
    engine::Ref<Recipe> skyChangeToDayRecipe;
};

}  // namespace tarnwick
