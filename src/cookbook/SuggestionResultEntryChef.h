#pragma once

#include "cookbook/Chef.h"
#include "cookbook/Recipe.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

// The chef of the suggestion result screen; its screen cooks these authored recipes.
class SuggestionResultEntryChef : public Chef {
public:
    static void DescribeType(engine::ComponentType& type) {
        type.Field("onEnterRecipe", &SuggestionResultEntryChef::onEnterRecipe,
                   "the screen's entrance")
            .Field("onExitRecipe", &SuggestionResultEntryChef::onExitRecipe, "the screen's exit");
    }

    engine::Ref<Recipe> onEnterRecipe;
    engine::Ref<Recipe> onExitRecipe;
};

}  // namespace tarnwick
