/*
 * Maps each step of the menu scene to callbacks that switch canvases, start playback or call the
 * controller. The run begins in Init, goes through Ready, where the controller sets up the scene,
 * and from then on follows the states the controller triggers. A state with a canvas turns it on
 * when entered and off when left, so the controller never has to hide the previous screen itself.
 * Uninit has no way on from here: it passes control to the scene flow.
 */
#include "shell/MenuSceneFsm.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "player/LocalPlayer.h"
#include "services/AudioManager.h"
#include "shell/GameManager.h"
#include "shell/MenuScene.h"
#include "shell/ScenesFlowManager.h"

namespace tarnwick {
namespace {

// An unassigned canvas is skipped, so the state change still goes through without it.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(active);
    }
}

}  // namespace

const std::string MenuSceneFsm::InitState = "Init";
const std::string MenuSceneFsm::ReadyState = "Ready";
const std::string MenuSceneFsm::IntroState = "Intro";
const std::string MenuSceneFsm::CreditsState = "Credits";
const std::string MenuSceneFsm::StatisticsState = "Statistics";
const std::string MenuSceneFsm::MenuState = "Menu";
const std::string MenuSceneFsm::UninitState = "Uninit";

// The callbacks are given in the order enter, update, exit, and an empty one means the state does
// nothing at that point. The base class is initialized before states are added.
void MenuSceneFsm::Initialize() {
    FiniteStateMachine::Initialize();
    AddState(
        InitState, {}, [this] { Init_Update(); }, [this] { Init_Exit(); });
    AddState(ReadyState, [this] { Ready_Enter(); }, {}, {});
    AddState(
        IntroState, [this] { Intro_Enter(); }, {}, [this] { Intro_Exit(); });
    AddState(
        CreditsState, [this] { Credits_Enter(); }, {}, [this] { Credits_Exit(); });
    AddState(
        StatisticsState, [this] { Statistics_Enter(); }, {}, [this] { Statistics_Exit(); });
    AddState(
        MenuState, [this] { Menu_Enter(); }, {}, [this] { Menu_Exit(); });
    AddState(UninitState, [this] { Uninit_Enter(); }, {}, {});
}

void MenuSceneFsm::StartFsm() {
    Start(InitState);
}

void MenuSceneFsm::Init_Update() {
    TriggerState(ReadyState);
}

// Makes the menu the active scene on leaving Init, one tick after the start. If no scene of that
// name is loaded, the machine only warns and carries on to Ready.
void MenuSceneFsm::Init_Exit() {
    engine::SceneManager& scenes = engine::SceneManager::Instance();
    if (engine::Scene* menu = scenes.GetSceneByName(MenuScene::NAME)) {
        scenes.SetActiveScene(*menu);
    } else {
        engine::Log::Warning("MenuScene - no loaded scene named {}", MenuScene::NAME);
    }
}

void MenuSceneFsm::Ready_Enter() {
    menuScene.SetupScene();
}

void MenuSceneFsm::Intro_Enter() {
    SetActive(menuScene.cinematicCanvas, true);
    if (CinematicMenu* intro = menuScene.introCinematicMenu.Get()) {
        intro->PlayCinematic();
    }
}

void MenuSceneFsm::Intro_Exit() {
    SetActive(menuScene.cinematicCanvas, false);
}

void MenuSceneFsm::Credits_Enter() {
    SetActive(menuScene.creditsCanvas, true);
    if (CreditsMenu* credits = menuScene.creditsMenu.Get()) {
        credits->PlayCredits();
    }
}

void MenuSceneFsm::Credits_Exit() {
    SetActive(menuScene.creditsCanvas, false);
}

// The canvas is turned on before the screen is filled. The figures are read from the profile on
// every entry, so reopening the screen shows its current state; without a profile the canvas
// appears unfilled.
void MenuSceneFsm::Statistics_Enter() {
    SetActive(menuScene.statisticsCanvas, true);
    const GameManager* manager = GameManager::instance();
    StatisticsMenu* statistics = menuScene.statisticsMenu.Get();
    if (manager != nullptr && manager->localPlayer && statistics != nullptr) {
        statistics->Show(*manager->localPlayer);
    }
}

void MenuSceneFsm::Statistics_Exit() {
    SetActive(menuScene.statisticsCanvas, false);
}

void MenuSceneFsm::Menu_Enter() {
    SetActive(menuScene.menuCanvas, true);
}

void MenuSceneFsm::Menu_Exit() {
    SetActive(menuScene.menuCanvas, false);
}

// The music stops before the scene flow is asked to unload the menu. Without a scene flow the
// machine stays in Uninit, with the menu silent and an error in the log.
void MenuSceneFsm::Uninit_Enter() {
    if (AudioManager* audio = AudioManager::instance()) {
        audio->StopMusic();
    }
    if (ScenesFlowManager* flow = ScenesFlowManager::instance()) {
        flow->UnloadingMenuScene();
    } else {
        engine::Log::Error("MenuScene - no scene flow to leave the menu for the game");
    }
}

}  // namespace tarnwick
