#pragma once

// Tries its child steps in order until one does not fail: the first success succeeds, and when
// every child has failed (or there are none) the fallback fails.

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "foundation/RemovableQueue.h"
#include "platform/core/Ref.h"

#include <vector>

namespace tarnwick {

class FallbackIngredient : public Ingredient {
public:
    void Prepare() override;
    CookbookStatus Use(float deltaTime) override;

    const std::vector<engine::Ref<Ingredient>>& ingredients() const { return ingredients_; }

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<Ingredient>> ingredients_;
    RemovableQueue<engine::Ref<Ingredient>> ingredientsQueue_;
};

}  // namespace tarnwick
