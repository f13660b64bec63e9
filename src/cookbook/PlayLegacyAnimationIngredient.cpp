/*
 * Starts the clip on the first use of a run and polls the player on the later ones, with
 * `started_` telling the two phases apart. Prepare only resets the state; the player is not
 * touched until Use.
 */
#include "cookbook/PlayLegacyAnimationIngredient.h"

#include "platform/scene/ComponentType.h"

namespace tarnwick {

void PlayLegacyAnimationIngredient::DescribeType(engine::ComponentType& type) {
    type.Field("legacyAnimation", &PlayLegacyAnimationIngredient::legacyAnimation,
               "the clip player")
        .Field("animationClip", &PlayLegacyAnimationIngredient::animationClip,
               "the clip played by name; none plays the player's default clip");
}

void PlayLegacyAnimationIngredient::Prepare() {
    Ingredient::Prepare();
    // Without this reset a second run would skip Play and merely test whether the player is still
    // busy.
    started_ = false;
}

CookbookStatus PlayLegacyAnimationIngredient::Use(float /*deltaTime*/) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    engine::Animation* player = legacyAnimation.Get();
    if (player == nullptr) {
        return EndForMissing("legacyAnimation");
    }
    if (!started_) {
        started_ = true;
        if (animationClip) {
            player->Play(animationClip->name());
        } else {
            player->Play();
        }
        // Still Running here: `isPlaying` is first asked on the next use, so the step takes at
        // least two uses.
        return status_;
    }
    if (!player->isPlaying()) {
        status_ = CookbookStatus::Success;
    }
    return status_;
}

}  // namespace tarnwick
