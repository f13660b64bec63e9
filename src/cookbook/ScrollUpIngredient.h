#pragma once

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "foundation/MoveObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

#include <memory>

namespace tarnwick::engine {
class ComponentType;
}

namespace tarnwick {

// Moves a transform up in world space by DISTANCE_TO_COVER at `speed`; the credits roll scrolls
// with it and is stopped by its recipe long before it arrives.
class ScrollUpIngredient : public Ingredient {
public:
    static void DescribeType(engine::ComponentType& type);

    static constexpr int DISTANCE_TO_COVER = 10000;

    void Prepare() override;
    CookbookStatus Use(float deltaTime) override;

    const MoveObject* moveObject() const { return moveObject_.get(); }

    engine::Ref<engine::Transform> transformToMove;
    float speed = 0.0f;

private:
    void OnMoveCompleted();

    std::unique_ptr<MoveObject> moveObject_;
};

}  // namespace tarnwick
