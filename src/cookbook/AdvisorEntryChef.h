/*
 * Holds references to five authored recipes and registers each with the type description under its
 * own name, so that they can be filled in from outside the code. It has no cooking logic of its
 * own: queueing, aborting and callbacks come from Chef.
 */
#pragma once

#include "cookbook/Chef.h"
#include "cookbook/Recipe.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

// The chef of an advisor card; its screen cooks these authored recipes.
class AdvisorEntryChef : public Chef {
public:
    static void DescribeType(engine::ComponentType& type) {
        type.Field("onEnterFirstRecipe", &AdvisorEntryChef::onEnterFirstRecipe,
                   "the card's entrance in the first slot")
            .Field("onEnterSecondRecipe", &AdvisorEntryChef::onEnterSecondRecipe,
                   "the card's entrance in the second slot")
            .Field("onEnterThirdRecipe", &AdvisorEntryChef::onEnterThirdRecipe,
                   "the card's entrance in the third slot")
            .Field("onSelectedRecipe", &AdvisorEntryChef::onSelectedRecipe,
                   "the exit of the card the player picked")
            .Field("onDiscardedRecipe", &AdvisorEntryChef::onDiscardedRecipe,
                   "the exit of a card the player did not pick");
    }

    // A reference left empty is tolerated: Chef::Cook warns, returns false and leaves the current
    // recipe running.
    engine::Ref<Recipe> onEnterFirstRecipe;
    engine::Ref<Recipe> onEnterSecondRecipe;
    engine::Ref<Recipe> onEnterThirdRecipe;
    engine::Ref<Recipe> onSelectedRecipe;
    engine::Ref<Recipe> onDiscardedRecipe;
};

}  // namespace tarnwick
