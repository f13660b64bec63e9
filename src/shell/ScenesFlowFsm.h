#pragma once

#include "foundation/FiniteStateMachine.h"

#include <string>

namespace tarnwick {

class ScenesFlowManager;

// The order of the scenes: the logo, then the menu or straight to a game in progress, then the
// menu and the game in turn. Each scene is loaded beside the first scene, handed to its
// controller, and left behind the loading panel.
class ScenesFlowFsm : public FiniteStateMachine {
public:
    static const std::string InitSceneState;
    static const std::string LoadingLogoSceneState;
    static const std::string LogoSceneState;
    static const std::string UnloadingLogoSceneState;
    static const std::string LoadingMenuSceneState;
    static const std::string MenuSceneState;
    static const std::string UnloadingMenuSceneState;
    static const std::string LoadingMainSceneState;
    static const std::string MainSceneState;
    static const std::string UnloadingMainSceneState;

    explicit ScenesFlowFsm(ScenesFlowManager& owner) : scenesFlowManager(owner) {}

    void Initialize() override;
    // Start("InitScene").
    void StartFsm();

    ScenesFlowManager& scenesFlowManager;

private:
    void LoadingLogoScene_Enter();
    void LoadingLogoScene_Update();
    void LogoScene_Enter();
    void UnloadingLogoScene_Enter();
    void UnloadingLogoScene_Update();
    void LoadingMenuScene_Enter();
    void LoadingMenuScene_Update();
    void MenuScene_Enter();
    void UnloadingMenuScene_Enter();
    void UnloadingMenuScene_Update();
    void LoadingMainScene_Enter();
    void LoadingMainScene_Update();
    void MainScene_Enter();
    void UnloadingMainScene_Enter();
    void UnloadingMainScene_Update();
    void ClearOperations();

    // Starts loading `sceneName` beside the loaded scenes.
    void StartLoading(const std::string& sceneName);
    void StartUnloading(const std::string& sceneName);
    // Moves to `nextState` once the load has finished; a load that failed keeps the flow here.
    void WhenLoaded(const std::string& nextState);
    bool UnloadDone() const;
    // Whether the game has been started here before (the logo and the panel are brief then).
    bool StartedBefore() const;

public:
    // Set by ScenesFlowManager::ReplayMainScene: the main scene unloading now loads again
    // instead of the menu. Cleared once the flow has followed it.
    bool replayMainScene = false;
};

}  // namespace tarnwick
