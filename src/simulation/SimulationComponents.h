#pragma once

namespace tarnwick {
namespace engine {
class ComponentRegistry;
}

// The simulation layer's component types (the future projector). Safe to call more than once.
void RegisterSimulationComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwick
