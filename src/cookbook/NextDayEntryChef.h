#pragma once

#include "cookbook/Chef.h"
#include "cookbook/Recipe.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

// The chef of the next-day dialog; its screen cooks these authored recipes.
class NextDayEntryChef : public Chef {
public:
    static void DescribeType(engine::ComponentType& type) {
        type.Field("onEnterRecipe", &NextDayEntryChef::onEnterRecipe, "the dialog's entrance")
            .Field("onExitRecipe", &NextDayEntryChef::onExitRecipe, "the dialog's exit");
    }

    engine::Ref<Recipe> onEnterRecipe;
    engine::Ref<Recipe> onExitRecipe;
};

}  // namespace tarnwick
