#pragma once

#include "cookbook/Chef.h"
#include "cookbook/Recipe.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

// The chef of the logo scene; its screen cooks these authored recipes.
class LogoSceneChef : public Chef {
public:
    static void DescribeType(engine::ComponentType& type) {
        type.Field("enterLogoRecipe", &LogoSceneChef::enterLogoRecipe, "the logo's presentation")
            .Field("briefLogoRecipe", &LogoSceneChef::briefLogoRecipe,
                   "the logo's short presentation, on every start after the first");
    }

    engine::Ref<Recipe> enterLogoRecipe;
    engine::Ref<Recipe> briefLogoRecipe;
};

}  // namespace tarnwick
