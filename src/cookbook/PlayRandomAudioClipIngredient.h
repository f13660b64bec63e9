#pragma once

// The bag is filled once, when the component awakes: clips authored or changed later are not
// drawn.

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "foundation/ShuffleBag.h"

#include <memory>
#include <optional>
#include <vector>

namespace tarnwick::engine {
class AudioClip;
class ComponentType;
}  // namespace tarnwick::engine

namespace tarnwick {

// Plays the next clip of its shuffle bag as a one-shot on the sound-effect channel and succeeds
// at once: every clip sounds once per cycle, in a new order each cycle.
class PlayRandomAudioClipIngredient : public Ingredient {
public:
    static constexpr int SHUFFLE_BAG_CAPACITY = 3;

    static void DescribeType(engine::ComponentType& type);

    CookbookStatus Use(float deltaTime) override;

    std::vector<std::shared_ptr<const engine::AudioClip>> audioClips;

protected:
    void Awake() override;

private:
    std::optional<ShuffleBag<std::shared_ptr<const engine::AudioClip>>> shuffleBag_;
};

}  // namespace tarnwick
