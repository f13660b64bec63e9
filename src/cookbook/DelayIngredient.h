#pragma once

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"

namespace tarnwick::engine {
class ComponentType;
}

namespace tarnwick {

// Waits `delay` seconds of recipe time: it succeeds on the use where the summed steps first
// reach the delay.
class DelayIngredient : public Ingredient {
public:
    static void DescribeType(engine::ComponentType& type);

    void Prepare() override;
    CookbookStatus Use(float deltaTime) override;

    float elapsedTime() const { return elapsedTime_; }

    float delay = 0.0f;

private:
    float elapsedTime_ = 0.0f;
};

}  // namespace tarnwick
