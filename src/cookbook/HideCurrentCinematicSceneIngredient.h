#pragma once

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "platform/core/Ref.h"

namespace tarnwick {
namespace engine {
class ComponentType;
}

class CinematicMenu;

// Switches the cinematic's current picture off, leaving the stage empty.
class HideCurrentCinematicSceneIngredient : public Ingredient {
public:
    static void DescribeType(engine::ComponentType& type);

    CookbookStatus Use(float deltaTime) override;

    engine::Ref<CinematicMenu> cinematicMenu;
};

}  // namespace tarnwick
