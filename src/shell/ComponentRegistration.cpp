/*
 * Passes one registry through each layer's own registration function, from the platform up to the
 * shell; a new component type belongs in its layer's list, and only a new layer needs another call
 * here.
 */
#include "shell/ComponentRegistration.h"

#include "content/ContentComponents.h"
#include "cookbook/CookbookComponents.h"
#include "foundation/FoundationComponents.h"
#include "platform/app/PlatformComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "screens/HudComponents.h"
#include "screens/ScreensComponents.h"
#include "services/ServicesComponents.h"
#include "shell/ShellComponents.h"
#include "simulation/SimulationComponents.h"

namespace tarnwick {

void RegisterAllComponents(engine::ComponentRegistry& registry) {
    engine::RegisterPlatformComponents(registry);
    RegisterFoundationComponents(registry);
    RegisterContentComponents(registry);
    RegisterCookbookComponents(registry);
    RegisterServicesComponents(registry);
    RegisterSimulationComponents(registry);
    RegisterHudComponents(registry);
    RegisterScreensComponents(registry);
    RegisterShellComponents(registry);
}

}  // namespace tarnwick
