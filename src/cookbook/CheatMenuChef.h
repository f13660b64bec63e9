#pragma once

#include "cookbook/Chef.h"
#include "cookbook/Recipe.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

// The chef of the cheat menu; the menu cooks its entrance when it is shown.
class CheatMenuChef : public Chef {
public:
    static void DescribeType(engine::ComponentType& type) {
        type.Field("onEnterRecipe", &CheatMenuChef::onEnterRecipe, "the menu's entrance");
    }

    engine::Ref<Recipe> onEnterRecipe;
};

}  // namespace tarnwick
