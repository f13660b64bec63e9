#pragma once

namespace tarnwick {
namespace engine {
class ComponentRegistry;
}

// The application shell's component types (the game manager, the main scene). Safe to call twice.
void RegisterShellComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwick
