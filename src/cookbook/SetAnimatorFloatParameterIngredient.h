/*
 * Declares a one-shot step whose public fields are read when it is used, so a value changed before
 * then still counts.
 */
#pragma once

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "platform/animation/Animator.h"
#include "platform/core/Ref.h"

#include <string>

namespace tarnwick::engine {
class ComponentType;
}

namespace tarnwick {

// Sets a float parameter of an animator, then succeeds.
class SetAnimatorFloatParameterIngredient : public Ingredient {
public:
    static void DescribeType(engine::ComponentType& type);

    // The time is ignored, since the step never waits.
    CookbookStatus Use(float deltaTime) override;

    engine::Ref<engine::Animator> animator;
    std::string parameterName;
    float parameterValue = 0.0f;
};

}  // namespace tarnwick
