#pragma once

// Plays a clip on a legacy clip player (its default clip when none is given) on the first use
// and waits until the player no longer plays.

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/core/Ref.h"

#include <memory>

namespace tarnwick::engine {
class ComponentType;
}

namespace tarnwick {

class PlayLegacyAnimationIngredient : public Ingredient {
public:
    static void DescribeType(engine::ComponentType& type);

    void Prepare() override;
    CookbookStatus Use(float deltaTime) override;

    bool started() const { return started_; }

    engine::Ref<engine::Animation> legacyAnimation;
    std::shared_ptr<const engine::AnimationClip> animationClip;

private:
    bool started_ = false;
};

}  // namespace tarnwick
