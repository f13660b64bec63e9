/*
 * Waits by adding up deltas until they reach a delay that Prepare draws at random for the run.
 */
#include "cookbook/RandomDelayIngredient.h"

#include "platform/random/Random.h"
#include "platform/scene/ComponentType.h"

namespace tarnwick {

void RandomDelayIngredient::DescribeType(engine::ComponentType& type) {
    type.Field("minSecDelay", &RandomDelayIngredient::minSecDelay, "shortest wait, in seconds")
        .Field("maxSecDelay", &RandomDelayIngredient::maxSecDelay, "longest wait, in seconds");
}

void RandomDelayIngredient::Prepare() {
    Ingredient::Prepare();
    // The bounds are read only here, so changing them during a wait takes effect from the next
    // run.
    delay_ = engine::Random::Range(minSecDelay, maxSecDelay);
    elapsedTime_ = 0.0f;
}

CookbookStatus RandomDelayIngredient::Use(float deltaTime) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    elapsedTime_ += deltaTime;
    // A delay of 0.5 with deltas of 0.2 ends on the third use, at 0.6; a delay of 0 ends on the
    // first.
    if (delay_ <= elapsedTime_) {
        status_ = CookbookStatus::Success;
    }
    return status_;
}

}  // namespace tarnwick
