#pragma once

namespace tarnwick {
namespace engine {
class ComponentRegistry;
}

// The content layer's component types (the content loader).
void RegisterContentComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwick
