#pragma once

// Repeats its child steps forever, a failing child counting as finished; it answers Running
// until its recipe is aborted. Each pass after the first begins on the use after the last one.

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "platform/core/Ref.h"

#include <vector>

namespace tarnwick {

class LoopIngredient : public Ingredient {
public:
    void Prepare() override;
    CookbookStatus Use(float deltaTime) override;

    const std::vector<engine::Ref<Ingredient>>& ingredients() const { return ingredients_; }
    int currentIndex() const { return currentIndex_; }

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<Ingredient>> ingredients_;
    int currentIndex_ = 0;
};

}  // namespace tarnwick
