#pragma once

// Runs its child steps `times` passes (at least one), each child having to succeed: a failing
// child stays current and is asked again, so the loop stalls. Without children it runs forever.

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "platform/core/Ref.h"

#include <vector>

namespace tarnwick::engine {
class ComponentType;
}

namespace tarnwick {

class CountedLoopIngredient : public Ingredient {
public:
    void Prepare() override;
    CookbookStatus Use(float deltaTime) override;

    const std::vector<engine::Ref<Ingredient>>& ingredients() const { return ingredients_; }
    static void DescribeType(engine::ComponentType& type);

    int currentIndex() const { return currentIndex_; }
    int timesCount() const { return timesCount_; }

    int times = 1;

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<Ingredient>> ingredients_;
    int currentIndex_ = 0;
    int timesCount_ = 0;
};

}  // namespace tarnwick
