#include "shell/ComponentRegistration.h"

#include "content/ContentComponents.h"
#include "foundation/FoundationComponents.h"
#include "platform/scene/ComponentRegistry.h"

namespace tarnwick {

void RegisterAllComponents(engine::ComponentRegistry& registry) {
    engine::RegisterPlatformComponents(registry);
    RegisterFoundationComponents(registry);
    RegisterContentComponents(registry);
}

}  // namespace tarnwick
