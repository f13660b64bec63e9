#pragma once

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "platform/core/Ref.h"

namespace tarnwick::engine {
class ComponentType;
class GameObject;
}  // namespace tarnwick::engine

namespace tarnwick {

// Switches a scene object on or off, then succeeds.
class ActivateGameObjectIngredient : public Ingredient {
public:
    static void DescribeType(engine::ComponentType& type);

    CookbookStatus Use(float deltaTime) override;

    engine::Ref<engine::GameObject> targetGameObject;
    bool active = false;
};

}  // namespace tarnwick
