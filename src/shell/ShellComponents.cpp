#include "shell/ShellComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "shell/GameManager.h"

namespace tarnwick {

void RegisterShellComponents(engine::ComponentRegistry& registry) {
    if (!registry.IsRegistered("GameManager")) {
        registry.Register<GameManager>("GameManager");
    }
}

}  // namespace tarnwick
