#pragma once

#include "cookbook/AnimatorEventChef.h"
#include "foundation/BaseBehaviour.h"
#include "platform/core/Ref.h"

#include <string>

namespace tarnwick::engine {
class ComponentType;
}

namespace tarnwick {

// The target of animation events that cook recipes by name: nothing in the code calls it, the
// events authored on animation clips do, with the recipe name as their argument.
class AnimatorEventPlayRecipe : public BaseBehaviour {
public:
    static void DescribeType(engine::ComponentType& type);

    void PlayRecipe(const std::string& recipeName);
    void PlayForeignRecipe(const std::string& recipeName);

    engine::Ref<AnimatorEventChef> animatorEventChef;
    engine::Ref<AnimatorEventChef> foreignAnimatorEventChef;
};

}  // namespace tarnwick
