#pragma once

#include "cookbook/Chef.h"
#include "cookbook/Recipe.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

// The chef of a tutorial dialog; its screen cooks these authored recipes.
class TutorialDialogChef : public Chef {
public:
    static void DescribeType(engine::ComponentType& type) {
        type.Field("onEnterRecipe", &TutorialDialogChef::onEnterRecipe, "the dialog's entrance")
            .Field("onExitRecipe", &TutorialDialogChef::onExitRecipe, "the dialog's exit");
    }

    engine::Ref<Recipe> onEnterRecipe;
    engine::Ref<Recipe> onExitRecipe;
};

}  // namespace tarnwick
