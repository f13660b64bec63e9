#include "screens/HudComponents.h"

#include "platform/scene/ComponentRegistry.h"

namespace tarnwick {

void RegisterHudComponents(engine::ComponentRegistry& registry) {
    static_cast<void>(registry);
}

}  // namespace tarnwick
