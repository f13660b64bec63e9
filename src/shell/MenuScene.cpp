/*
 * Turns button taps, finished-playback events and the end of the loading panel into state changes
 * of one machine, which calls back into this controller. Init() builds that machine and has to run
 * before the actions that trigger states. Its Ready state runs SetupScene(), which fills the title
 * screen from the profile and then either waits for the panel or goes on to the menu at once. The
 * intro and the credits report their end over the message bus, where this controller keeps one
 * handler per event; the action that started playback picks the handler and with it the state that
 * follows. DestroyScene() takes the handlers off again.
 */
#include "shell/MenuScene.h"

#include "cookbook/PlayCinematicCompletedEvent.h"
#include "cookbook/PlayCreditsCompletedEvent.h"
#include "foundation/EventMessageHandler.h"
#include "foundation/EventMessageManager.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentType.h"
#include "services/AnalyticsManager.h"
#include "services/AudioManager.h"
#include "shell/GameManager.h"
#include "shell/InitScene.h"
#include "shell/LoadingPanel.h"
#include "shell/PrivacyDialog.h"

namespace tarnwick {

void MenuScene::DescribeType(engine::ComponentType& type) {
    type.Field("playButton", &MenuScene::playButton, "the Play button")
        .Field("settingsMenu", &MenuScene::settingsMenu, "the settings menu")
        .Field("languageMenu", &MenuScene::languageMenu, "the language menu")
        .Field("blockingBackground", &MenuScene::blockingBackground,
               "a full-screen layer shown behind an open settings or language grid")
        .Field("introCinematicMenu", &MenuScene::introCinematicMenu, "the intro cinematic player")
        .Field("menuCanvas", &MenuScene::menuCanvas, "the canvas of the title screen")
        .Field("cinematicCanvas", &MenuScene::cinematicCanvas, "the canvas of the cinematic")
        .Field("creditsCanvas", &MenuScene::creditsCanvas, "the canvas of the credits")
        .Field("creditsMenu", &MenuScene::creditsMenu, "the credits player")
        .Field("statisticsCanvas", &MenuScene::statisticsCanvas,
               "the canvas of the statistics screen")
        .Field("statisticsMenu", &MenuScene::statisticsMenu, "the statistics screen")
        .Field("menuMusic", &MenuScene::menuMusic, "the menu's music")
        .Field("menuMusicVolume", &MenuScene::menuMusicVolume, "the music channel's volume for it")
        .Field("highScoreText", &MenuScene::highScoreText, "the high-score line")
        .Field("highScoreGroup", &MenuScene::highScoreGroup, "the group around the high-score line")
        .Field("dailyChallengeButton", &MenuScene::dailyChallengeButton,
               "the button of today's daily challenge")
        .Method("Init", &MenuScene::Init, "starts the scene's machine")
        .Method("OnPlayClick", &MenuScene::OnPlayClick, "the Play button's action")
        .Method("OnDailyChallengeClick", &MenuScene::OnDailyChallengeClick,
                "the daily challenge button's action: Play, with today's challenge")
        .Method("WatchCinematic", &MenuScene::WatchCinematic, "plays the intro, then the menu")
        .Method("WatchCredits", &MenuScene::WatchCredits, "plays the credits, then the menu")
        .Method("HideMenus", &MenuScene::HideMenus, "closes the settings and language grids")
        .Method("ShowStatistics", &MenuScene::ShowStatistics, "opens the statistics screen")
        .Method("HideStatistics", &MenuScene::HideStatistics,
                "leaves the statistics screen for the title screen");
}

void MenuScene::Init() {
    sceneFsm = std::make_unique<MenuSceneFsm>(*this);
    sceneFsm->StartFsm();
}

// Frame ticks can arrive before Init() has built the machine; until then they do nothing.
void MenuScene::OnMonoSingletonUpdate() {
    if (sceneFsm) {
        sceneFsm->Update();
    }
}

// With the intro already seen, Uninit is triggered directly and no handler is registered.
// Otherwise the handler goes in before the intro state is triggered, so that the end of the
// cinematic cannot come before someone listens for it.
void MenuScene::OnPlayClick() {
    if (GameManager::instance()->localPlayer->playerSettings.skipIntro) {
        sceneFsm->TriggerState(MenuSceneFsm::UninitState);
        return;
    }
    RegisterPlayCinematicIntroEvent();
    ShowIntro();
}

void MenuScene::OnDailyChallengeClick() {
    const DailyChallengeButton* daily = dailyChallengeButton.Get();
    if (daily != nullptr && daily->playedToday()) {
        return;
    }
    GameManager& manager = *GameManager::instance();
    // The request is stored in the profile before the Play action runs, because that action may
    // leave the menu at once. It also outlasts the intro: a first-time player who taps the daily
    // button watches the cinematic and still has today's number waiting afterwards.
    manager.localPlayer->requestedDailyDayNumber = manager.TodayDailyDayNumber();
    OnPlayClick();
}

// The stored result is optional; a null pointer tells the button that no daily challenge has been
// recorded. Otherwise it gets today's number next to the result and can compare the two.
void MenuScene::TryDisplayDailyChallenge() {
    if (DailyChallengeButton* daily = dailyChallengeButton.Get()) {
        const GameManager& manager = *GameManager::instance();
        const auto& result = manager.localPlayer->dailyChallengeResult;
        daily->Display(manager.TodayDailyDayNumber(), result ? &*result : nullptr);
    }
}

void MenuScene::RegisterPlayCinematicIntroEvent() {
    ListenTo(PlayCinematicCompletedEvent::EVENT_NAME, &MenuScene::OnPlayCinematicCompleted);
}

void MenuScene::ShowIntro() {
    sceneFsm->TriggerState(MenuSceneFsm::IntroState);
}

// The event is shared by cinematics, so the end of another one is ignored. The seen flag is saved
// before Uninit is triggered, while the menu is still in charge.
void MenuScene::OnPlayCinematicCompleted(const Messages::EventMessage& eventMessage) {
    if (!IsIntroCinematic(eventMessage)) {
        return;
    }
    StoreIntroSeen();
    sceneFsm->TriggerState(MenuSceneFsm::UninitState);
}

// Uses the same intro state as Play but with a handler that ends in the Menu state. Watching from
// here also stores the intro as seen, so the next Play skips it.
void MenuScene::WatchCinematic() {
    ListenTo(PlayCinematicCompletedEvent::EVENT_NAME, &MenuScene::OnWatchCinematicCompleted);
    ShowIntro();
}

void MenuScene::OnWatchCinematicCompleted(const Messages::EventMessage& eventMessage) {
    if (!IsIntroCinematic(eventMessage)) {
        return;
    }
    StoreIntroSeen();
    sceneFsm->TriggerState(MenuSceneFsm::MenuState);
}

void MenuScene::WatchCredits() {
    ListenTo(PlayCreditsCompletedEvent::EVENT_NAME, &MenuScene::OnWatchCreditsCompleted);
    ShowCredits();
}

void MenuScene::ShowCredits() {
    sceneFsm->TriggerState(MenuSceneFsm::CreditsState);
}

void MenuScene::OnWatchCreditsCompleted(const Messages::EventMessage&) {
    sceneFsm->TriggerState(MenuSceneFsm::MenuState);
}

// The title canvas is switched off here and comes on again when the Menu state is entered, so the
// score and the daily challenge are filled in before the player sees them. Every branch below ends
// up at OnLoadingPanelExitCompleted(), either as the panel's callback or by a direct call.
void MenuScene::SetupScene() {
    if (engine::GameObject* canvas = menuCanvas.Get()) {
        canvas->SetActive(false);
    }
    if (engine::GameObject* canvas = cinematicCanvas.Get()) {
        canvas->SetActive(false);
    }
    TryDisplayHighScoreText();
    TryDisplayDailyChallenge();
    InitScene* init = InitScene::instance();
    if (init != nullptr && init->loadingPanel && init->loadingPanel->IsBrief()) {
        // A start after the first: the title screen is up at once and takes taps while the
        // panel fades.
        init->loadingPanel->Exit([this] { OnLoadingPanelExitCompleted(); }, true);
        sceneFsm->TriggerState(MenuSceneFsm::MenuState);
    } else if (init != nullptr && init->loadingPanel) {
        init->loadingPanel->Exit([this] { OnLoadingPanelExitCompleted(); });
    } else {
        // A menu scene run without the first scene has no panel to wait for.
        OnLoadingPanelExitCompleted();
    }
}

// Statistics can only be opened from the title screen. A call during the intro, the credits or the
// handover to the game is dropped, so it cannot cut those states short.
void MenuScene::ShowStatistics() {
    if (sceneFsm && sceneFsm->IsInState(MenuSceneFsm::MenuState)) {
        sceneFsm->TriggerState(MenuSceneFsm::StatisticsState);
    }
}

void MenuScene::HideStatistics() {
    if (sceneFsm && sceneFsm->IsInState(MenuSceneFsm::StatisticsState)) {
        sceneFsm->TriggerState(MenuSceneFsm::MenuState);
    }
}

// The group is switched either way, so a profile without a day score hides it. The line itself is
// written only when there is a score, since the stored day has no meaning without one.
void MenuScene::TryDisplayHighScoreText() {
    const HighScore& highScore = GameManager::instance()->localPlayer->highScore;
    const bool shown = highScore.HasDayHighScore();
    if (engine::GameObject* group = highScoreGroup.Get()) {
        group->SetActive(shown);
    }
    if (HighScoreText* line = highScoreText.Get(); shown && line != nullptr) {
        line->DisplayDayHighScore(highScore.day);
    }
}

// Two states are accepted: Ready when the panel was waited for, and Menu when a brief panel faded
// over a title screen already up. If Play was tapped during such a fade, the machine is in Uninit;
// going on would start the menu music again and pull the player back to the title screen.
void MenuScene::OnLoadingPanelExitCompleted() {
    // The player may have left the title screen while the panel faded.
    if (!sceneFsm->IsInState(MenuSceneFsm::ReadyState) &&
        !sceneFsm->IsInState(MenuSceneFsm::MenuState)) {
        return;
    }
    if (AudioManager* audio = AudioManager::instance()) {
        audio->PlayMusic(menuMusic, menuMusicVolume);
    }
    // After a brief panel the machine is in Menu already, and triggering it again is avoided.
    if (!sceneFsm->IsInState(MenuSceneFsm::MenuState)) {
        sceneFsm->TriggerState(MenuSceneFsm::MenuState);
    }
    TryShowPrivacyNotice();
}

void MenuScene::TryShowPrivacyNotice() {
    engine::GameObject* canvas = menuCanvas.Get();
    if (canvas == nullptr || !AnalyticsManager::IsWaitingForPrivacyNotice()) {
        return;
    }
    PrivacyDialog::Show(canvas->transform());
}

// Recomputed from both grids on each call, so closing one while the other is open keeps the layer
// up. A menu that is not assigned counts as closed.
void MenuScene::UpdateBlockingBackground() {
    engine::GameObject* background = blockingBackground.Get();
    if (background == nullptr) {
        return;
    }
    const bool settingsShown = settingsMenu && settingsMenu->IsGridShown();
    const bool languagesShown = languageMenu && languageMenu->IsGridShown();
    background->SetActive(settingsShown || languagesShown);
}

void MenuScene::HideMenus() {
    if (SettingsMenu* settings = settingsMenu.Get()) {
        settings->HideMenu();
    }
    if (LanguageMenu* languages = languageMenu.Get()) {
        languages->HideMenu();
    }
}

// The registered handlers hold a plain pointer to this controller, so both come off the bus before
// its object is destroyed; a later event would otherwise call into a dead controller. Unused
// assets are unloaded after the destroy request.
void MenuScene::DestroyScene() {
    Messages::EventMessageManager& bus = Messages::EventMessageManager::instance();
    bus.RemoveHandler(PlayCinematicCompletedEvent::EVENT_NAME, this);
    bus.RemoveHandler(PlayCreditsCompletedEvent::EVENT_NAME, this);
    engine::Object::Destroy(&gameObject());
    engine::Resources::UnloadUnusedAssets();
}

// Removal goes by event name and owner, whichever method was registered. This keeps the two intro
// endings apart: after watching the intro from the settings, a later registration by Play replaces
// that handler, and one completion cannot trigger both Menu and Uninit.
void MenuScene::ListenTo(const char* eventName, Handler handler) {
    Messages::EventMessageManager& bus = Messages::EventMessageManager::instance();
    bus.RemoveHandler(eventName, this);
    bus.AddHandler(eventName, std::make_shared<Messages::EventMessageHandler>(
                                  this, [this, handler](const Messages::EventMessage& message) {
                                      (this->*handler)(message);
                                  }));
}

// Matches by address, so only the player assigned to this scene counts. The check that it is
// assigned keeps an event with a null menu from matching an empty reference.
bool MenuScene::IsIntroCinematic(const Messages::EventMessage& eventMessage) const {
    const auto completed =
        EventObject::GetInstance<PlayCinematicCompletedEvent>(eventMessage.eventObject);
    return completed != nullptr && introCinematicMenu &&
           completed->cinematicMenu == introCinematicMenu.Get();
}

void MenuScene::StoreIntroSeen() {
    GameManager& gameManager = *GameManager::instance();
    gameManager.localPlayer->playerSettings.skipIntro = true;
    gameManager.SavePlayer();
}

}  // namespace tarnwick
