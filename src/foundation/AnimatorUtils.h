#pragma once

#include "platform/animation/Animator.h"

#include <string>

namespace tarnwick {

// Class-wide tests and requests on an animation state machine whose states are started by
// triggers of the same name.
class AnimatorUtils {
public:
    static inline const std::string BASE_LAYER_NAME = "Base Layer";

    // Sets the trigger `animationName` after resetting every trigger, unless that state is already
    // the current one of the layer and still playing (it loops or has not reached its end).
    static void SetTrigger(engine::Animator& animator, const std::string& animationName,
                           int animatorLayer, const std::string& layerName);
    static void ResetAllTriggers(engine::Animator& animator);
    // The layer's current state is `animationName`, out of any transition, and loops or has not
    // reached its end.
    static bool IsPlayingAnimation(const engine::Animator& animator,
                                   const std::string& animationName, int animatorLayer,
                                   const std::string& layerName);
    // The layer's current state is `animationName` and its normalized time is above 0.
    static bool IsAnimationStarted(const engine::Animator& animator,
                                   const std::string& animationName, int animatorLayer,
                                   const std::string& layerName);
};

}  // namespace tarnwick
