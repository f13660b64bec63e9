#pragma once

namespace tarnwick {
namespace engine {
class ComponentRegistry;
}

// The component types of the game screen's advisor, suggestion and dialog screens. Safe to call
// twice.
void RegisterScreensComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwick
