/*
 * Its first use while Running turns the status to Success without waiting.
 */
#include "cookbook/SuccessIngredient.h"

namespace tarnwick {

CookbookStatus SuccessIngredient::Use(float /*deltaTime*/) {
    if (status_ != CookbookStatus::Running) {
        return status_;
    }
    status_ = CookbookStatus::Success;
    return status_;
}

}  // namespace tarnwick
