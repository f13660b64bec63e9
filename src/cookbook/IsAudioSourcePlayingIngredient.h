#pragma once

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "platform/core/Ref.h"

namespace tarnwick::engine {
class AudioSource;
class ComponentType;
}  // namespace tarnwick::engine

namespace tarnwick {

// An instant test: succeeds when the source is playing its clip at the moment of use, fails
// otherwise; it never waits.
class IsAudioSourcePlayingIngredient : public Ingredient {
public:
    static void DescribeType(engine::ComponentType& type);

    CookbookStatus Use(float deltaTime) override;

    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace tarnwick
