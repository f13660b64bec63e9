#pragma once

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "platform/core/Ref.h"

namespace tarnwick::engine {
class ComponentType;
class Graphic;
}  // namespace tarnwick::engine

namespace tarnwick {

// Lets a graphic take pointer hits, or stops it, then succeeds: in this engine the collision
// shape of a UI object is its graphic's raycast-target flag.
class EnableColliderIngredient : public Ingredient {
public:
    static void DescribeType(engine::ComponentType& type);

    CookbookStatus Use(float deltaTime) override;

    engine::Ref<engine::Graphic> targetCollider;
    bool toEnable = false;
};

}  // namespace tarnwick
