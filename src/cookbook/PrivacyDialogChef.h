#pragma once

#include "cookbook/Chef.h"
#include "cookbook/Recipe.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

// The chef of the privacy dialog; its screen cooks these authored recipes.
class PrivacyDialogChef : public Chef {
public:
    static void DescribeType(engine::ComponentType& type) {
        type.Field("onEnterRecipe", &PrivacyDialogChef::onEnterRecipe, "the dialog's entrance")
            .Field("onExitRecipe", &PrivacyDialogChef::onExitRecipe, "the dialog's exit");
    }

    engine::Ref<Recipe> onEnterRecipe;
    engine::Ref<Recipe> onExitRecipe;
};

}  // namespace tarnwick
