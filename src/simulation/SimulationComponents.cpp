/*
 * Registers the future projector under its name, and the check beforehand makes a repeated call do
 * nothing.
 */
#include "simulation/SimulationComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "simulation/FutureProjector.h"

namespace tarnwick {

void RegisterSimulationComponents(engine::ComponentRegistry& registry) {
    if (!registry.IsRegistered("FutureProjector")) {
        registry.Register<FutureProjector>("FutureProjector");
    }
}

}  // namespace tarnwick
