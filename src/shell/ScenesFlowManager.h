#pragma once

// Drives the order of the scenes with its machine (ScenesFlowFsm). It lives in the first scene,
// which is never unloaded, and survives every scene change. A scene that fails to load stops the
// application with exit code 1 and the reason in the log.

#include "foundation/MonoSingleton.h"
#include "shell/ScenesFlowFsm.h"
#include "simulation/IScenesFlow.h"

#include <memory>

namespace tarnwick {
namespace engine {
class AsyncOperation;
class ComponentType;
}  // namespace engine

class ScenesFlowManager : public MonoSingletonOf<ScenesFlowManager>, public IScenesFlow {
public:
    static void DescribeType(engine::ComponentType& type);

    std::shared_ptr<engine::AsyncOperation> loadingAsyncOperation;
    std::shared_ptr<engine::AsyncOperation> unloadingAsyncOperation;
    std::unique_ptr<ScenesFlowFsm> scenesFlowFsm;
    // The file of the data folder that says the logo has been shown once: every start
    // after that one shows the brief logo and loading panel.
    static constexpr const char* LOGO_SEEN_FILE = "logo-seen";
    // Whether the data folder held LOGO_SEEN_FILE when the flow started.
    bool startedBefore = false;

    // Writes LOGO_SEEN_FILE, unless it was there already.
    void NoteLogoSeen() const;

    // The player starts or resumes a game from the menu.
    void UnloadingMenuScene();
    // The player quit the game, or its victory or defeat dialog closed.
    void UnloadingMainScene();
    // The game's victory or defeat dialog asked for a new game: the main scene unloads and
    // loads again, where a new game starts.
    void ReplayMainScene();
    bool IsPlayerScreenUp() const override;

protected:
    void OnMonoSingletonAwake() override;
    void OnMonoSingletonStart() override;
    void OnMonoSingletonUpdate() override;
};

}  // namespace tarnwick
