/*
 * Adds up the time of its uses until the delay is reached; Prepare() clears the sum for another
 * run.
 */
#include "cookbook/DelayIngredient.h"

#include "platform/scene/ComponentType.h"

namespace tarnwick {

void DelayIngredient::DescribeType(engine::ComponentType& type) {
    type.Field("delay", &DelayIngredient::delay, "seconds to wait");
}

void DelayIngredient::Prepare() {
    Ingredient::Prepare();
    elapsedTime_ = 0.0f;
}

CookbookStatus DelayIngredient::Use(float deltaTime) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    elapsedTime_ += deltaTime;
    // With a delay of 0.5 and steps of 0.2, the third use succeeds, at about 0.6.
    if (delay <= elapsedTime_) {
        status_ = CookbookStatus::Success;
    }
    return status_;
}

}  // namespace tarnwick
