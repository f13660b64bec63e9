#include "shell/ComponentRegistration.h"

#include "content/ContentComponents.h"
#include "cookbook/CookbookComponents.h"
#include "foundation/FoundationComponents.h"
#include "platform/scene/ComponentRegistry.h"

namespace tarnwick {

void RegisterAllComponents(engine::ComponentRegistry& registry) {
    engine::RegisterPlatformComponents(registry);
    RegisterFoundationComponents(registry);
    RegisterContentComponents(registry);
    RegisterCookbookComponents(registry);
}

}  // namespace tarnwick
