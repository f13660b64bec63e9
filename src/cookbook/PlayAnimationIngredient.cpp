/*
 * Fires the animator trigger once in Prepare, then polls the animator in Use until the state has
 * come and gone. The clip supplies only its name, which both calls must share for the wait to
 * watch the state that was triggered. Use never fires the trigger again, so a run that is not
 * prepared starts nothing.
 */
#include "cookbook/PlayAnimationIngredient.h"

#include "foundation/AnimatorUtils.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

void PlayAnimationIngredient::DescribeType(engine::ComponentType& type) {
    type.Field("animator", &PlayAnimationIngredient::animator, "the animator that plays the state")
        .Field("animationClip", &PlayAnimationIngredient::animationClip,
               "the clip whose name is the state and its trigger")
        .Field("animatorLayer", &PlayAnimationIngredient::animatorLayer,
               "the layer watched for the state's end");
}

void PlayAnimationIngredient::Prepare() {
    Ingredient::Prepare();
    engine::Animator* target = animator.Get();
    // A missing reference is passed over here without a report; the first Use finds it and ends
    // the step through EndForMissing.
    if (target == nullptr || !animationClip) {
        return;
    }
    AnimatorUtils::SetTrigger(*target, animationClip->name(), 0, AnimatorUtils::BASE_LAYER_NAME);
}

CookbookStatus PlayAnimationIngredient::Use(float /*deltaTime*/) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    const engine::Animator* target = animator.Get();
    if (target == nullptr) {
        return EndForMissing("animator");
    }
    if (!animationClip) {
        return EndForMissing("animationClip");
    }
    const std::string& name = animationClip->name();
    // Both tests are needed. "Not playing" alone would also hold before the animator has entered
    // the state and would end the step too early. Not started yet, or started and still playing,
    // keeps Running; started and no longer playing gives Success.
    if (AnimatorUtils::IsAnimationStarted(*target, name, animatorLayer,
                                          AnimatorUtils::BASE_LAYER_NAME) &&
        !AnimatorUtils::IsPlayingAnimation(*target, name, animatorLayer,
                                           AnimatorUtils::BASE_LAYER_NAME)) {
        status_ = CookbookStatus::Success;
    }
    return status_;
}

}  // namespace tarnwick
