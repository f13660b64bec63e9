#pragma once

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "platform/core/Ref.h"

namespace tarnwick::engine {
class ComponentType;
class Graphic;
}  // namespace tarnwick::engine

namespace tarnwick {

// Enables or disables a drawing component (an image, raw image or text), then succeeds.
class EnableRendererIngredient : public Ingredient {
public:
    static void DescribeType(engine::ComponentType& type);

    CookbookStatus Use(float deltaTime) override;

    engine::Ref<engine::Graphic> targetRenderer;
    bool toEnable = false;
};

}  // namespace tarnwick
