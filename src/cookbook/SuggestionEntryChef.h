#pragma once

#include "cookbook/Chef.h"
#include "cookbook/Recipe.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

// The chef of the suggestion screen; its screen cooks these authored recipes.
class SuggestionEntryChef : public Chef {
public:
    static void DescribeType(engine::ComponentType& type) {
        type.Field("onEnterRecipe", &SuggestionEntryChef::onEnterRecipe, "the screen's entrance")
            .Field("onExitRecipe", &SuggestionEntryChef::onExitRecipe, "the screen's exit");
    }

    engine::Ref<Recipe> onEnterRecipe;
    engine::Ref<Recipe> onExitRecipe;
};

}  // namespace tarnwick
