#pragma once

namespace tarnwick::engine {
class ComponentRegistry;
}

namespace tarnwick {

// Registers the foundation's component types under their class names; a second call does
// nothing.
void RegisterFoundationComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwick
