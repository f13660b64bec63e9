#pragma once

// Tries its child steps in order until one does not fail: the first success succeeds, and when
// every child has failed (or there are none) the fallback fails.

#include "cookbook/OrderedCompositeIngredient.h"

namespace tarnwick {

class FallbackIngredient : public OrderedCompositeIngredient {
public:
    FallbackIngredient()
        : OrderedCompositeIngredient(CookbookStatus::Success, CookbookStatus::Failure) {}
};

}  // namespace tarnwick
