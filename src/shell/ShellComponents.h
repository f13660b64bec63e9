#pragma once

namespace tarnwick {
namespace engine {
class ComponentRegistry;
}

// The application shell's component types (the game manager, the scene flow and its loading panel,
// the scene controllers). Safe to call twice.
void RegisterShellComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwick
