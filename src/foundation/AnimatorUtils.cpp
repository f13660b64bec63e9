/*
 * Reads a layer's current state and compares its full name, layer and state joined by a dot, with
 * the one asked for. SetTrigger uses the same test as IsPlayingAnimation but without the
 * transition check.
 */
#include "foundation/AnimatorUtils.h"

namespace tarnwick {
namespace {

// The current state of the layer is `animationName` and it still plays: it loops or has not
// reached its end.
bool IsCurrentAndPlaying(const engine::AnimatorStateInfo& info, const std::string& animationName,
                         const std::string& layerName) {
    // For a state that does not loop, a normalized time of 0.6 still plays and 1.0 has ended; a
    // looping one plays at 3.2 too.
    return info.fullName == layerName + "." + animationName &&
           (info.loop || info.normalizedTime < 1.0f);
}

}  // namespace

void AnimatorUtils::SetTrigger(engine::Animator& animator, const std::string& animationName,
                               int animatorLayer, const std::string& layerName) {
    const engine::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(animatorLayer);
    // Returning here leaves pending triggers as they are.
    if (IsCurrentAndPlaying(info, animationName, layerName)) {
        return;
    }
    // A trigger set earlier and not yet consumed could otherwise start its own state after this
    // request.
    ResetAllTriggers(animator);
    animator.SetTrigger(animationName);
}

void AnimatorUtils::ResetAllTriggers(engine::Animator& animator) {
    for (const auto& parameter : animator.parameters()) {
        // Parameters of other types keep their values.
        if (parameter.type == engine::AnimatorParameterType::Trigger) {
            animator.ResetTrigger(parameter.name);
        }
    }
}

bool AnimatorUtils::IsPlayingAnimation(const engine::Animator& animator,
                                       const std::string& animationName, int animatorLayer,
                                       const std::string& layerName) {
    // During a transition the current state is still the one being left, so the name alone would
    // not be enough.
    return IsCurrentAndPlaying(animator.GetCurrentAnimatorStateInfo(animatorLayer), animationName,
                               layerName) &&
           !animator.IsInTransition(animatorLayer);
}

bool AnimatorUtils::IsAnimationStarted(const engine::Animator& animator,
                                       const std::string& animationName, int animatorLayer,
                                       const std::string& layerName) {
    const engine::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(animatorLayer);
    // Unlike IsPlayingAnimation, this stays true for a state that has finished or is in
    // transition, and is false at exactly 0.
    return info.normalizedTime > 0.0f && info.fullName == layerName + "." + animationName;
}

}  // namespace tarnwick
