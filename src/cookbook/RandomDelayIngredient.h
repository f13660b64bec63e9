#pragma once

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"

namespace tarnwick::engine {
class ComponentType;
}

namespace tarnwick {

// Waits a duration drawn anew on every run, uniformly between the two bounds (both included).
class RandomDelayIngredient : public Ingredient {
public:
    static void DescribeType(engine::ComponentType& type);

    void Prepare() override;
    CookbookStatus Use(float deltaTime) override;

    float delay() const { return delay_; }
    float elapsedTime() const { return elapsedTime_; }

    float minSecDelay = 0.0f;
    float maxSecDelay = 1.0f;

private:
    float delay_ = 0.0f;
    float elapsedTime_ = 0.0f;
};

}  // namespace tarnwick
