#pragma once

namespace tarnwick {
namespace engine {
class ComponentRegistry;
}

// The component types of the game screen's HUD and chart. Safe to call twice.
void RegisterHudComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwick
