/*
 * Adds four recipe references to the plain chef and describes them as fields by name; queueing and
 * cooking stay in the base class.
 */
#pragma once

#include "cookbook/Chef.h"
#include "cookbook/Recipe.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

// The chef of the loading panel; its screen cooks these authored recipes.
class LoadingPanelChef : public Chef {
public:
    static void DescribeType(engine::ComponentType& type) {
        type.Field("enterRecipe", &LoadingPanelChef::enterRecipe, "the panel covering the screen")
            .Field("exitRecipe", &LoadingPanelChef::exitRecipe, "the panel uncovering the screen")
            .Field("briefEnterRecipe", &LoadingPanelChef::briefEnterRecipe,
                   "the panel covering the screen quickly")
            .Field("briefExitRecipe", &LoadingPanelChef::briefExitRecipe,
                   "the panel uncovering the screen quickly");
    }

    // All four share the chef's one queue, so with Cook's default arguments, cooking exitRecipe
    // while enterRecipe is at the front aborts the entrance first.
    engine::Ref<Recipe> enterRecipe;
    engine::Ref<Recipe> exitRecipe;
    engine::Ref<Recipe> briefEnterRecipe;
    engine::Ref<Recipe> briefExitRecipe;
};

}  // namespace tarnwick
