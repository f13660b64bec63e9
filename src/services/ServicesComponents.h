#pragma once

namespace tarnwick {
namespace engine {
class ComponentRegistry;
}

// The services layer's component types (audio manager, click sounds). Safe to call twice.
void RegisterServicesComponents(engine::ComponentRegistry& registry);

}  // namespace tarnwick
