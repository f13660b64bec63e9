#include "shell/ShellComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "shell/MainScene.h"

namespace tarnwick {

void RegisterShellComponents(engine::ComponentRegistry& registry) {
    if (!registry.IsRegistered("GameManager")) {
        registry.Register<GameManager>("GameManager");
    }
    if (!registry.IsRegistered("MainScene")) {
        registry.Register<MainScene>("MainScene");
    }
}

}  // namespace tarnwick
