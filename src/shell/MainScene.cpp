/*
 * Runs the scene in which a game is played. Init starts the machine, and the controller's update
 * ticks it: Init gives way to Ready, which opens a session, sets the scene up and has the loading
 * panel uncover it, and the end of that uncovering triggers Play, where the session is updated.
 * The session belongs to the GameManager's profile, not to the scene, yet points at this scene's
 * dayTurnView, so that link is cut when the controller is destroyed.
 */
#include "shell/MainScene.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentType.h"
#include "platform/scene/SceneManager.h"
#include "screens/ChartManager.h"
#ifdef TARNWICK_CHEATS
#include "screens/CheatManager.h"
#endif
#include "screens/Hud.h"
#include "screens/SuggestionMenu.h"
#include "shell/GameManager.h"
#include "shell/InitScene.h"
#include "shell/MainSceneDayTurnView.h"
#include "simulation/GameSession.h"

#include <utility>

namespace tarnwick {

const std::string MainSceneFsm::InitState = "Init";
const std::string MainSceneFsm::ReadyState = "Ready";
const std::string MainSceneFsm::PlayState = "Play";
const std::string MainSceneFsm::UninitState = "Uninit";

void MainSceneFsm::Initialize() {
    FiniteStateMachine::Initialize();
    AddState(
        InitState, {}, [this] { Init_Update(); }, [this] { Init_Exit(); });
    AddState(ReadyState, [this] { Ready_Enter(); }, {}, {});
    AddState(
        PlayState, {}, [this] { Play_Update(); }, [this] { Play_Exit(); });
    // Has no work of its own; the HUD is taken down by leaving Play.
    AddState(UninitState, {}, {}, {});
}

void MainSceneFsm::StartFsm() {
    Start(InitState);
}

void MainSceneFsm::Init_Update() {
    TriggerState(ReadyState);
}

void MainSceneFsm::Init_Exit() {
    // A missing scene is only logged, and the machine still goes on to Ready.
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    if (engine::Scene* main = scenes.GetSceneByName(MainScene::NAME)) {
        scenes.SetActiveScene(*main);
    } else {
        engine::Log::Warning("MainScene - no loaded scene named {}", MainScene::NAME);
    }
}

void MainSceneFsm::Ready_Enter() {
    // Needs a GameManager that has booted its profile before this state is entered.
    LocalPlayer& localPlayer = *GameManager::instance()->localPlayer;
    // A session already held wins over a request for a daily game. The exchange clears the request
    // as it reads it, so it starts one game: with day 9000 requested, this entry starts day 9000,
    // and a later entry with no session and no new request starts an ordinary game.
    if (localPlayer.HasSession()) {
        localPlayer.ResumeGameSession(mainScene.dayTurnView.get());
    } else if (const auto daily =
                   std::exchange(localPlayer.requestedDailyDayNumber, std::nullopt)) {
        localPlayer.StartDailyGameSession(*daily, mainScene.dayTurnView.get());
    } else {
        localPlayer.StartNewGameSession(mainScene.dayTurnView.get());
    }
    // Comes after the session is opened, because without a loading panel SetupScene triggers Play
    // at once, and Play updates that session.
    mainScene.SetupScene();
    if (ChartManager* chart = ChartManager::instance()) {
        chart->FirstDraw();
    }
}

void MainSceneFsm::Play_Update() {
    LocalPlayer& localPlayer = *GameManager::instance()->localPlayer;
    if (localPlayer.HasSession()) {
        localPlayer.gameSession->UpdateFsm();
    }
}

void MainSceneFsm::Play_Exit() {
    mainScene.UnsetupScene();
}

MainScene::MainScene() : dayTurnView(std::make_unique<MainSceneDayTurnView>(*this)) {}

// Defined here, where the view's full type is known, as deleting it through its unique_ptr
// requires.
MainScene::~MainScene() = default;

void MainScene::DescribeType(engine::ComponentType& type) {
    type.Field("uiWorldCanvas", &MainScene::uiWorldCanvas,
               "the screen canvas the quit dialog and the cheat menu are created under")
        .Field("suggestionMenu", &MainScene::suggestionMenu,
               "the suggestion screen; the day entries appear at its place")
        .Field("mainSceneChef", &MainScene::mainSceneChef, "cooks the sky recipes")
        .Field("backgroundSkyImage", &MainScene::backgroundSkyImage, "the sky behind the game")
        .Field("skyDayColor", &MainScene::skyDayColor, "the sky's daytime colour")
        .Method("Init", &MainScene::Init, "starts the scene's machine");
}

void MainScene::Init() {
    sceneFsm = std::make_unique<MainSceneFsm>(*this);
    sceneFsm->StartFsm();
}

void MainScene::OnMonoSingletonStart() {
#ifdef TARNWICK_CHEATS
    engine::GameObject* cheats =
        engine::Resources::Instantiate(CheatManager::TEMPLATE_PATH, &gameObject());
    if (CheatManager* manager =
            cheats != nullptr ? cheats->GetComponent<CheatManager>() : nullptr) {
        // The template cannot refer to a canvas of this scene, so the canvas is handed over once
        // the copy exists.
        manager->uiWorldCanvas = uiWorldCanvas;
    }
#endif
}

void MainScene::OnMonoSingletonUpdate() {
    // There is no machine until Init has been called; frames before that do nothing.
    if (sceneFsm) {
        sceneFsm->Update();
    }
}

void MainScene::OnMonoSingletonDestroyed() {
    const GameManager* manager = GameManager::instance();
    GameSession* session = manager != nullptr && manager->localPlayer
                               ? manager->localPlayer->gameSession.get()
                               : nullptr;
    // The session can outlive this scene, and its pointer would then dangle. Only a pointer to
    // this scene's own view is cleared, so a view that another controller has handed over stays in
    // place.
    if (session != nullptr && session->dayTurnView == dayTurnView.get()) {
        session->dayTurnView = nullptr;
    }
}

void MainScene::SetupScene() {
    if (Hud* hud = Hud::instance()) {
        hud->Setup();
    }
    SetSkyDayColor();
    InitScene* init = InitScene::instance();
    if (init != nullptr && init->loadingPanel) {
        // The callback holds a plain pointer to this controller, which must therefore still exist
        // when the uncovering ends.
        init->loadingPanel->Exit([this] { OnLoadingPanelExitCompleted(); });
    } else {
        OnLoadingPanelExitCompleted();
    }
}

void MainScene::SetSkyDayColor() {
    if (backgroundSkyImage) {
        backgroundSkyImage->SetColor(skyDayColor);
    }
}

void MainScene::OnLoadingPanelExitCompleted() {
    if (sceneFsm) {
        sceneFsm->TriggerState(MainSceneFsm::PlayState);
    }
}

void MainScene::UnsetupScene() {
    if (Hud* hud = Hud::instance()) {
        hud->Unsetup();
    }
}

void MainScene::DestroyScene() {
    if (Hud* hud = Hud::instance()) {
        hud->DestroyHud();
    }
    engine::Object::Destroy(&gameObject());
    // Comes last because it frees only what nothing references, and the HUD and this object may
    // hold the last references to their assets.
    engine::Resources::UnloadUnusedAssets();
}

}  // namespace tarnwick
