/*
 * The work is done in a single Use: the first call made while the step is Running writes the
 * parameter and settles the status, and later calls return that status without touching the
 * animator.
 */
#include "cookbook/SetAnimatorFloatParameterIngredient.h"

#include "platform/scene/ComponentType.h"

namespace tarnwick {

void SetAnimatorFloatParameterIngredient::DescribeType(engine::ComponentType& type) {
    type.Field("animator", &SetAnimatorFloatParameterIngredient::animator,
               "the animator whose parameter is set")
        .Field("parameterName", &SetAnimatorFloatParameterIngredient::parameterName,
               "the float parameter's name")
        .Field("parameterValue", &SetAnimatorFloatParameterIngredient::parameterValue,
               "the value it takes");
}

CookbookStatus SetAnimatorFloatParameterIngredient::Use(float /*deltaTime*/) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    engine::Animator* target = animator.Get();
    if (target == nullptr) {
        return EndForMissing("animator");
    }
    target->SetFloat(parameterName, parameterValue);
    // Set only after the write, so a step whose animator is gone never gets as far as Success.
    status_ = CookbookStatus::Success;
    return status_;
}

}  // namespace tarnwick
