#pragma once

// The cheat menu's component types; built only with TARNWICK_CHEATS.

namespace tarnwick {
namespace engine {
class ComponentRegistry;
}

void RegisterCheatsComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwick
