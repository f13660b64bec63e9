#pragma once

// Starts an animator state through the trigger named after the clip (always on layer 0) and
// waits until that state has started and stopped playing on `animatorLayer`.

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>

namespace tarnwick::engine {
class ComponentType;
}

namespace tarnwick {

class PlayAnimationIngredient : public Ingredient {
public:
    static void DescribeType(engine::ComponentType& type);

    void Prepare() override;
    CookbookStatus Use(float deltaTime) override;

    engine::Ref<engine::Animator> animator;
    // Its name names both the state and the trigger that starts it.
    std::shared_ptr<const engine::AnimationClip> animationClip;
    std::int32_t animatorLayer = 0;
};

}  // namespace tarnwick
