#include "shell/ShellComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "shell/GameManager.h"
#include "shell/HighScoreText.h"
#include "shell/InitScene.h"
#include "shell/LoadingPanel.h"
#include "shell/LoadingScene.h"
#include "shell/LogoScene.h"
#include "shell/MainScene.h"
#include "shell/MenuScene.h"
#include "shell/ScenesFlowManager.h"

namespace tarnwick {

void RegisterShellComponents(engine::ComponentRegistry& registry) {
    if (!registry.IsRegistered("GameManager")) {
        registry.Register<GameManager>("GameManager");
    }
    if (!registry.IsRegistered("MainScene")) {
        registry.Register<MainScene>("MainScene");
    }
    if (!registry.IsRegistered("MenuScene")) {
        registry.Register<MenuScene>("MenuScene");
        registry.Register<HighScoreText>("HighScoreText");
    }
    if (!registry.IsRegistered("ScenesFlowManager")) {
        registry.Register<ScenesFlowManager>("ScenesFlowManager");
    }
    if (!registry.IsRegistered("InitScene")) {
        registry.Register<InitScene>("InitScene");
    }
    if (!registry.IsRegistered("LoadingPanel")) {
        registry.Register<LoadingPanel>("LoadingPanel");
    }
    if (!registry.IsRegistered("LogoScene")) {
        registry.Register<LogoScene>("LogoScene");
    }
    if (!registry.IsRegistered("LoadingScene")) {
        registry.Register<LoadingScene>("LoadingScene");
    }
}

}  // namespace tarnwick
