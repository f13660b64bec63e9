#pragma once

// Runs its child steps one after another; children that finish at once chain within one use.
// The first failing child fails the sequence and stays at the front. Without children it
// succeeds on its first use.

#include "cookbook/OrderedCompositeIngredient.h"

namespace tarnwick {

class SequenceIngredient : public OrderedCompositeIngredient {
public:
    SequenceIngredient()
        : OrderedCompositeIngredient(CookbookStatus::Failure, CookbookStatus::Success) {}
};

}  // namespace tarnwick
