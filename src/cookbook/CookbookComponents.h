#pragma once

namespace tarnwick::engine {
class ComponentRegistry;
}

namespace tarnwick {

// Registers the cookbook's component types (chefs, recipes, ingredients) under their class
// names; a second call does nothing.
void RegisterCookbookComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwick
