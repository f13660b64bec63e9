/*
 * Puts the four component types of the cheat tools into the caller's registry, each through
 * RegisterOnce and under a name equal to its class name.
 */
#include "screens/CheatsComponents.h"

#include "cookbook/CheatMenuChef.h"
#include "platform/scene/ComponentRegistry.h"
#include "screens/CheatManager.h"
#include "screens/CheatMenu.h"
#include "screens/ShowCheatsButton.h"

namespace tarnwick {
void RegisterCheatsComponents(engine::ComponentRegistry& registry) {
    registry.RegisterOnce<CheatManager>("CheatManager");
    registry.RegisterOnce<CheatMenu>("CheatMenu");
    registry.RegisterOnce<CheatMenuChef>("CheatMenuChef");
    registry.RegisterOnce<ShowCheatsButton>("ShowCheatsButton");
}

}  // namespace tarnwick
