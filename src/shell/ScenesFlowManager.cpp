/*
 * Runs the game's scene changes as a state machine that the manager updates every frame. A loading
 * state starts an asynchronous load and polls it through WhenLoaded; an unloading state covers the
 * screen first, then destroys the scene's objects and starts the unload, which its update polls.
 * Both operations live in the manager and are cleared when an unloading state is left. The logo
 * ends through its chef's callbacks, while the menu and the game wait for a call to one of the
 * manager's methods. The small controllers of the first, logo and loading scenes are here too.
 */
#include "shell/ScenesFlowManager.h"

#include "platform/app/Application.h"
#include "platform/app/StartupTrace.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/GameObject.h"
#include "platform/device/DataFolder.h"
#include "platform/device/FileWrites.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "screens/Hud.h"
#include "services/GameObjectFactory.h"
#include "shell/GameManager.h"
#include "shell/InitScene.h"
#include "shell/LoadingScene.h"
#include "shell/LogoScene.h"
#include "shell/MainScene.h"
#include "shell/MenuScene.h"

#include <unistd.h>

#include <filesystem>
#include <utility>

namespace tarnwick {
namespace {

// Looked up at each use; the result is null when the first scene's controller does not exist or
// has no panel set.
LoadingPanel* TheLoadingPanel() {
    InitScene* init = InitScene::instance();
    return init != nullptr ? init->loadingPanel.Get() : nullptr;
}

// Covers the screen, then runs `covered`; without a panel the screen counts as covered at once.
void Cover(LoadingPanel::Callback covered) {
    // The callback may run later, when the panel has covered the screen, or within this very call
    // when there is no panel. Callers must be ready for both.
    if (LoadingPanel* panel = TheLoadingPanel()) {
        panel->Enter(std::move(covered));
    } else {
        engine::Log::Warning("ScenesFlowManager - no loading panel: scenes change uncovered");
        covered();
    }
}

}  // namespace

const std::string ScenesFlowFsm::InitSceneState = "InitScene";
const std::string ScenesFlowFsm::LoadingLogoSceneState = "LoadingLogoScene";
const std::string ScenesFlowFsm::LogoSceneState = "LogoScene";
const std::string ScenesFlowFsm::UnloadingLogoSceneState = "UnloadingLogoScene";
const std::string ScenesFlowFsm::LoadingMenuSceneState = "LoadingMenuScene";
const std::string ScenesFlowFsm::MenuSceneState = "MenuScene";
const std::string ScenesFlowFsm::UnloadingMenuSceneState = "UnloadingMenuScene";
const std::string ScenesFlowFsm::LoadingMainSceneState = "LoadingMainScene";
const std::string ScenesFlowFsm::MainSceneState = "MainScene";
const std::string ScenesFlowFsm::UnloadingMainSceneState = "UnloadingMainScene";

// Each state takes its enter, update and exit actions in that order. The states without an update
// wait for something outside the machine to trigger the next one. The unloading states clear the
// operations on exit, which must come before the next state's enter, or the load just started
// there would be dropped.
void ScenesFlowFsm::Initialize() {
    FiniteStateMachine::Initialize();
    AddState(InitSceneState, [this] { TriggerState(LoadingLogoSceneState); }, {}, {});
    AddState(
        LoadingLogoSceneState, [this] { LoadingLogoScene_Enter(); },
        [this] { LoadingLogoScene_Update(); }, {});
    AddState(LogoSceneState, [this] { LogoScene_Enter(); }, {}, {});
    AddState(
        UnloadingLogoSceneState, [this] { UnloadingLogoScene_Enter(); },
        [this] { UnloadingLogoScene_Update(); }, [this] { ClearOperations(); });
    AddState(
        LoadingMenuSceneState, [this] { LoadingMenuScene_Enter(); },
        [this] { LoadingMenuScene_Update(); }, {});
    AddState(MenuSceneState, [this] { MenuScene_Enter(); }, {}, {});
    AddState(
        UnloadingMenuSceneState, [this] { UnloadingMenuScene_Enter(); },
        [this] { UnloadingMenuScene_Update(); }, [this] { ClearOperations(); });
    AddState(
        LoadingMainSceneState, [this] { LoadingMainScene_Enter(); },
        [this] { LoadingMainScene_Update(); }, {});
    AddState(MainSceneState, [this] { MainScene_Enter(); }, {}, {});
    AddState(
        UnloadingMainSceneState, [this] { UnloadingMainScene_Enter(); },
        [this] { UnloadingMainScene_Update(); }, [this] { ClearOperations(); });
}

void ScenesFlowFsm::StartFsm() {
    Start(InitSceneState);
}

void ScenesFlowFsm::StartLoading(const std::string& sceneName) {
    scenesFlowManager.loadingAsyncOperation =
        engine::SceneManager::Instance().LoadSceneAsync(sceneName);
}

void ScenesFlowFsm::StartUnloading(const std::string& sceneName) {
    scenesFlowManager.unloadingAsyncOperation =
        engine::SceneManager::Instance().UnloadSceneAsync(sceneName);
}

// Called from each loading state's update; it does nothing until the operation is done. A
// successful operation is left in place and is cleared when a later unloading state exits.
void ScenesFlowFsm::WhenLoaded(const std::string& nextState) {
    const auto& operation = scenesFlowManager.loadingAsyncOperation;
    if (!operation || !operation->isDone()) {
        return;
    }
    if (operation->failed()) {
        // Without its next scene the game cannot go on: it stops with the reason, exit code 1,
        // rather than leave the player in front of a loading panel that never lifts.
        engine::Log::Error("ScenesFlowManager - scene {} did not load: {}; the game stops",
                           operation->sceneName(), operation->error());
        // Reset after the log line, which still reads the operation. With it gone, later updates
        // return at the first check, so the error and the quit happen once.
        scenesFlowManager.loadingAsyncOperation.reset();
        if (engine::Application* application = engine::Application::Current()) {
            application->Quit(1);
        }
        return;
    }
    TriggerState(nextState);
}

// No operation means not done: the unload starts only once the screen is covered, and updates may
// run before that. This is also why a finished unload must be cleared. A leftover one would let
// the next unloading state move on before its scene had even begun to leave.
bool ScenesFlowFsm::UnloadDone() const {
    const auto& operation = scenesFlowManager.unloadingAsyncOperation;
    return operation && operation->isDone();
}

void ScenesFlowFsm::ClearOperations() {
    scenesFlowManager.loadingAsyncOperation.reset();
    scenesFlowManager.unloadingAsyncOperation.reset();
}

void ScenesFlowFsm::LoadingLogoScene_Enter() {
    StartLoading(LogoScene::NAME);
}

void ScenesFlowFsm::LoadingLogoScene_Update() {
    WhenLoaded(LogoSceneState);
}

void ScenesFlowFsm::LogoScene_Enter() {
    LogoScene* logo = LogoScene::instance();
    if (logo == nullptr || !logo->logoSceneChef) {
        engine::Log::Error("ScenesFlowManager - the logo scene has no LogoScene with its chef");
        return;
    }
    engine::StartupTrace::Mark("logo shown");
    LogoSceneChef& chef = *logo->logoSceneChef;
    // The short recipe needs both an earlier start and a chef that has one; otherwise the full
    // logo plays.
    const bool brief = StartedBefore() && chef.briefLogoRecipe;
    // A logo skipped by the player is aborted: it ends as if it had played out.
    const auto done = [this] { TriggerState(UnloadingLogoSceneState); };
    // `done` is passed twice, for completion and for abort, so LogoScene's skip also moves the
    // flow on.
    chef.Cook(brief ? chef.briefLogoRecipe : chef.enterLogoRecipe, done, done, true);
}

bool ScenesFlowFsm::StartedBefore() const {
    return scenesFlowManager.startedBefore;
}

// Notes the logo as seen, then covers the screen. NoteLogoSeen does not change `startedBefore`, so
// the first run still gets the full cover here and only later runs the brief one.
void ScenesFlowFsm::UnloadingLogoScene_Enter() {
    scenesFlowManager.NoteLogoSeen();
    auto covered = [this] {
        if (LogoScene* logo = LogoScene::instance()) {
            logo->DestroyScene();
        }
        StartUnloading(LogoScene::NAME);
    };
    LoadingPanel* panel = TheLoadingPanel();
    if (panel != nullptr && StartedBefore()) {
        panel->EnterBriefly(std::move(covered));
    } else {
        Cover(std::move(covered));
    }
}

// Chooses the first scene after the logo: a pending session skips the menu. Without a game manager
// the flow goes to the menu.
void ScenesFlowFsm::UnloadingLogoScene_Update() {
    if (!UnloadDone()) {
        return;
    }
    const GameManager* manager = GameManager::instance();
    TriggerState(manager != nullptr && manager->HasPendingGameSession() ? LoadingMainSceneState
                                                                        : LoadingMenuSceneState);
}

void ScenesFlowFsm::LoadingMenuScene_Enter() {
    StartLoading(MenuScene::NAME);
}

void ScenesFlowFsm::LoadingMenuScene_Update() {
    WhenLoaded(MenuSceneState);
}

// Reached only after the load has finished, so the scene's controller can be looked up and
// initialised here.
void ScenesFlowFsm::MenuScene_Enter() {
    if (MenuScene* menu = MenuScene::instance()) {
        menu->Init();
    } else {
        engine::Log::Error("ScenesFlowManager - the menu scene has no MenuScene");
    }
}

// The teardown waits in the callback, so the player does not see the menu come apart. The play
// button is hidden before the scene's objects are destroyed.
void ScenesFlowFsm::UnloadingMenuScene_Enter() {
    Cover([this] {
        if (MenuScene* menu = MenuScene::instance()) {
            if (menu->playButton) {
                menu->playButton->SetActive(false);
            }
            menu->DestroyScene();
        }
        StartUnloading(MenuScene::NAME);
    });
}

void ScenesFlowFsm::UnloadingMenuScene_Update() {
    if (UnloadDone()) {
        TriggerState(LoadingMainSceneState);
    }
}

void ScenesFlowFsm::LoadingMainScene_Enter() {
    StartLoading(MainScene::NAME);
}

void ScenesFlowFsm::LoadingMainScene_Update() {
    WhenLoaded(MainSceneState);
}

void ScenesFlowFsm::MainScene_Enter() {
    if (MainScene* main = MainScene::instance()) {
        main->Init();
    } else {
        engine::Log::Error("ScenesFlowManager - the main scene has no MainScene");
    }
}

// The HUD is taken down at once, while the scene's own teardown waits for the cover. UnsetupScene
// comes before DestroyScene, as it needs the scene's controller to be still there.
void ScenesFlowFsm::UnloadingMainScene_Enter() {
    if (Hud* hud = Hud::instance()) {
        hud->Unsetup();
    }
    Cover([this] {
        if (MainScene* main = MainScene::instance()) {
            main->UnsetupScene();
            main->DestroyScene();
        }
        StartUnloading(MainScene::NAME);
    });
}

void ScenesFlowFsm::UnloadingMainScene_Update() {
    if (UnloadDone()) {
        // The flag is copied and cleared before the state changes, so one replay request serves
        // one unload. The next time the game is left, the flow goes to the menu unless a replay is
        // asked for again.
        const bool replay = replayMainScene;
        replayMainScene = false;
        TriggerState(replay ? LoadingMainSceneState : LoadingMenuSceneState);
    }
}

void ScenesFlowManager::DescribeType(engine::ComponentType& type) {
    type.Method("UnloadingMenuScene", &ScenesFlowManager::UnloadingMenuScene,
                "leaves the menu for the game")
        .Method("UnloadingMainScene", &ScenesFlowManager::UnloadingMainScene,
                "leaves the game for the menu");
}

// The manager drives the changes between scenes, so its object must outlive the scenes it unloads.
void ScenesFlowManager::OnMonoSingletonAwake() {
    engine::SceneManager::Instance().DontDestroyOnLoad(gameObject());
}

// `startedBefore` is settled before the machine starts, because the logo states choose between the
// brief and the full presentation by it. The marker is looked up with an error code, so a file
// system error counts as a first start instead of throwing.
void ScenesFlowManager::OnMonoSingletonStart() {
    std::error_code error;
    startedBefore =
        std::filesystem::exists(engine::DataFolder::Path() / LOGO_SEEN_FILE, error) && !error;
    engine::SceneManager::Instance().SetBackgroundLoadingPriority(
        engine::SceneManager::LoadingPriority::Low);
    scenesFlowFsm = std::make_unique<ScenesFlowFsm>(*this);
    scenesFlowFsm->StartFsm();
}

void ScenesFlowManager::OnMonoSingletonUpdate() {
    if (scenesFlowFsm) {
        scenesFlowFsm->Update();
    }
}

// Only the marker's existence counts, so the file is created and closed without writing to it.
// When creation fails, the flow goes on and the sole effect is on the next start. Persist comes
// after the close, when the file is complete.
void ScenesFlowManager::NoteLogoSeen() const {
    if (startedBefore) {
        return;
    }
    const std::filesystem::path marker = engine::DataFolder::Path() / LOGO_SEEN_FILE;
    const int descriptor = engine::file_writes::CreateExclusive(marker, 0644);
    if (descriptor < 0) {
        engine::Log::Warning(
            "ScenesFlowManager - cannot write {}: the next start shows the whole "
            "logo again",
            marker.string());
        return;
    }
    ::close(descriptor);
    engine::DataFolder::Persist();
}

// A request made before the machine exists is ignored, here and in the two methods below.
void ScenesFlowManager::UnloadingMenuScene() {
    if (scenesFlowFsm) {
        scenesFlowFsm->TriggerState(ScenesFlowFsm::UnloadingMenuSceneState);
    }
}

void ScenesFlowManager::UnloadingMainScene() {
    if (scenesFlowFsm) {
        scenesFlowFsm->TriggerState(ScenesFlowFsm::UnloadingMainSceneState);
    }
}

// The flag is set before the trigger, so it is in place whenever the unloading state's update
// reads it. UnloadingMainScene enters the same state without the flag and so ends in the menu.
void ScenesFlowManager::ReplayMainScene() {
    if (scenesFlowFsm) {
        scenesFlowFsm->replayMainScene = true;
        scenesFlowFsm->TriggerState(ScenesFlowFsm::UnloadingMainSceneState);
    }
}

// Says whether the menu or the game is in front of the player. Being in the right state is not
// enough: the panel may still cover the screen just after the scene has loaded, and the answer
// stays false until it no longer does. A manager that is inactive or disabled runs no flow to wait
// for, so it answers true.
bool ScenesFlowManager::IsPlayerScreenUp() const {
    if (!isActiveAndEnabled()) {
        return true;
    }
    if (!scenesFlowFsm) {
        return false;  // it starts at its first frame tick, with the logo
    }
    const LoadingPanel* panel = TheLoadingPanel();
    return (scenesFlowFsm->IsInState(ScenesFlowFsm::MenuSceneState) ||
            scenesFlowFsm->IsInState(ScenesFlowFsm::MainSceneState)) &&
           (panel == nullptr || !panel->IsCovering());
}

void InitScene::DescribeType(engine::ComponentType& type) {
    type.Field("initSceneRoot", &InitScene::initSceneRoot, "the root of the first scene")
        .Field("loadingPanel", &InitScene::loadingPanel, "the game's one loading panel");
}

// Pooled objects are kept under the first scene's root, so the folder is made there once at the
// start.
void InitScene::OnMonoSingletonStart() {
    if (initSceneRoot) {
        GameObjectFactory::instance().CreatePoolRootFolderObject(initSceneRoot->transform());
    } else {
        engine::Log::Error("InitScene - no initSceneRoot: pooled objects have no folder");
    }
}

void LogoScene::DescribeType(engine::ComponentType& type) {
    type.Field("logoSceneChef", &LogoScene::logoSceneChef, "plays the logo's presentation");
}

// Lets the player skip the logo after it has played for SKIPPABLE_AFTER_SECONDS; earlier presses
// have no effect. Time counts only while the chef has a recipe queued, and goes back to 0 when the
// queue is empty. The abort runs the callback given in LogoScene_Enter, which starts the
// unloading.
void LogoScene::OnMonoSingletonUpdate() {
    LogoSceneChef* chef = logoSceneChef.Get();
    if (chef == nullptr || chef->recipesQueue().Count() == 0) {
        shownSeconds_ = 0.0f;
        return;
    }
    shownSeconds_ += engine::Time::deltaTime();
    if (shownSeconds_ >= SKIPPABLE_AFTER_SECONDS &&
        (engine::Input::anyPointerPressed() || engine::Input::anyKeyPressed())) {
        engine::Log::Info("LogoScene - the player skipped the logo");
        chef->AbortRecipe();
    }
}

void LogoScene::DestroyScene() {
    engine::Object::Destroy(&gameObject());
    engine::Resources::UnloadUnusedAssets();
}

void LoadingScene::DescribeType(engine::ComponentType& type) {
    type.Field("loadingPanel", &LoadingScene::loadingPanel, "the panel the scene shows");
}

}  // namespace tarnwick
