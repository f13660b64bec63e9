#include "foundation/AnimatorUtils.h"

namespace tarnwick {

void AnimatorUtils::SetTrigger(engine::Animator&, const std::string&, int, const std::string&) {}
void AnimatorUtils::ResetAllTriggers(engine::Animator&) {}
bool AnimatorUtils::IsPlayingAnimation(const engine::Animator&, const std::string&, int,
                                       const std::string&) {
    return false;
}
bool AnimatorUtils::IsAnimationStarted(const engine::Animator&, const std::string&, int,
                                       const std::string&) {
    return false;
}

}  // namespace tarnwick
