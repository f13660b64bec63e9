#pragma once

#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "platform/core/Ref.h"

#include <memory>

namespace tarnwick {
namespace engine {
class ComponentType;
class ObjectTemplate;
}  // namespace engine

class CinematicMenu;

// Puts a new copy of a picture scene on the cinematic's stage, in place of the one shown so far.
class ShowCinematicSceneIngredient : public Ingredient {
public:
    static void DescribeType(engine::ComponentType& type);

    CookbookStatus Use(float deltaTime) override;

    std::shared_ptr<const engine::ObjectTemplate> cinematicSceneTemplate;
    engine::Ref<CinematicMenu> cinematicMenu;
};

}  // namespace tarnwick
