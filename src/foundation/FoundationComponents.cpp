/*
 * Adds the timer and camera component types to a registry, taking a registered TimerComponent as
 * the sign that both are already there.
 */
#include "foundation/FoundationComponents.h"

#include "foundation/GameCamera.h"
#include "foundation/TimerComponent.h"
#include "platform/scene/ComponentRegistry.h"

namespace tarnwick {

void RegisterFoundationComponents(engine::ComponentRegistry& registry) {
    if (registry.IsRegistered("TimerComponent")) {
        return;
    }
    registry.Register<TimerComponent>("TimerComponent");
    registry.Register<GameCamera>("GameCamera");
}

}  // namespace tarnwick
