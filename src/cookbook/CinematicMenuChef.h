#pragma once

#include "cookbook/Chef.h"
#include "cookbook/Recipe.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

// The chef of the intro cinematic; its screen cooks these authored recipes.
class CinematicMenuChef : public Chef {
public:
    static void DescribeType(engine::ComponentType& type) {
        type.Field("playCinematicRecipe", &CinematicMenuChef::playCinematicRecipe,
                   "the whole cinematic");
    }

    engine::Ref<Recipe> playCinematicRecipe;
};

}  // namespace tarnwick
