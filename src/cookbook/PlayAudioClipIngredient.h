#pragma once

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"

#include <memory>

namespace tarnwick::engine {
class AudioClip;
class ComponentType;
}  // namespace tarnwick::engine

namespace tarnwick {

// Plays its clip once as a one-shot on the sound-effect channel and succeeds at once; without a
// clip (or without an audio manager) it succeeds silently.
class PlayAudioClipIngredient : public Ingredient {
public:
    static void DescribeType(engine::ComponentType& type);

    CookbookStatus Use(float deltaTime) override;

    std::shared_ptr<const engine::AudioClip> audioClip;
};

}  // namespace tarnwick
