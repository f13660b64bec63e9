#pragma once

namespace tarnwick {
namespace engine {
class ComponentRegistry;
}

// Registers every component type data files may name: the engine's, then each game layer's, one
// explicit list per layer. The executable, the tools and the data tests call it at start-up.
void RegisterAllComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwick
