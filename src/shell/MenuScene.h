#pragma once

// The controller of the menu scene ("Menu"), the title screen. The scene flow hands it the
// loaded scene with Init(); its machine sets the scene up, shows the title screen, switches to
// the intro cinematic or the credits and back, and finally asks the scene flow to leave for the
// main scene. Play shows the intro the first time; once it has been seen, Play goes straight on.
// The settings and language grids open from the corners over a blocking background that closes
// them when tapped. While analytics uploads wait for the player to see the privacy notice, the
// privacy dialog opens over the title screen as it arrives.

#include "cookbook/CinematicMenu.h"
#include "cookbook/CreditsMenu.h"
#include "foundation/EventMessage.h"
#include "foundation/MonoSingleton.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "shell/DailyChallengeButton.h"
#include "shell/HighScoreText.h"
#include "shell/LanguageMenu.h"
#include "shell/MenuSceneFsm.h"
#include "shell/SettingsMenu.h"
#include "shell/StatisticsMenu.h"

#include <memory>

namespace tarnwick {
namespace engine {
class ComponentType;
class GameObject;
}  // namespace engine

class MenuScene : public MonoSingletonOf<MenuScene> {
public:
    static void DescribeType(engine::ComponentType& type);

    static constexpr const char* NAME = "Menu";

    engine::Ref<engine::GameObject> playButton;
    engine::Ref<SettingsMenu> settingsMenu;
    engine::Ref<LanguageMenu> languageMenu;
    // A full-screen layer shown behind an open settings or language grid.
    engine::Ref<engine::GameObject> blockingBackground;
    engine::Ref<CinematicMenu> introCinematicMenu;
    engine::Ref<engine::GameObject> menuCanvas;
    engine::Ref<engine::GameObject> cinematicCanvas;
    engine::Ref<engine::GameObject> creditsCanvas;
    engine::Ref<CreditsMenu> creditsMenu;
    // The canvas of the statistics screen and the screen on it.
    engine::Ref<engine::GameObject> statisticsCanvas;
    engine::Ref<StatisticsMenu> statisticsMenu;
    std::shared_ptr<const engine::AudioClip> menuMusic;
    float menuMusicVolume = 0.75f;
    engine::Ref<HighScoreText> highScoreText;
    // The group around the high-score line, shown only once a game has been won.
    engine::Ref<engine::GameObject> highScoreGroup;
    engine::Ref<DailyChallengeButton> dailyChallengeButton;
    std::unique_ptr<MenuSceneFsm> sceneFsm;

    void Init();
    // The Play button's action.
    void OnPlayClick();
    // Play with today's daily challenge as the next game; nothing once it was played today.
    void OnDailyChallengeClick();
    void RegisterPlayCinematicIntroEvent();
    void ShowIntro();
    void OnPlayCinematicCompleted(const Messages::EventMessage& eventMessage);
    // The watch-intro action of the settings.
    void WatchCinematic();
    void OnWatchCinematicCompleted(const Messages::EventMessage& eventMessage);
    // The watch-credits action of the settings.
    void WatchCredits();
    void ShowCredits();
    void OnWatchCreditsCompleted(const Messages::EventMessage& eventMessage);
    // The statistics button's action: the statistics screen, filled from the profile.
    void ShowStatistics();
    // Back from the statistics screen to the title screen; nothing elsewhere.
    void HideStatistics();
    void SetupScene();
    void TryDisplayHighScoreText();
    // Today's challenge and whether it was played today.
    void TryDisplayDailyChallenge();
    void OnLoadingPanelExitCompleted();
    // Opens the privacy dialog when uploads wait for the player to see it.
    void TryShowPrivacyNotice();
    // Shows the blocking background exactly while the settings or the language grid is open.
    void UpdateBlockingBackground();
    // Closes both grids; the blocking background's action.
    void HideMenus();
    void DestroyScene();

protected:
    void OnMonoSingletonUpdate() override;

private:
    using Handler = void (MenuScene::*)(const Messages::EventMessage&);

    // Drops this controller's handler for the event, if any, and registers `handler` instead.
    void ListenTo(const char* eventName, Handler handler);
    bool IsIntroCinematic(const Messages::EventMessage& eventMessage) const;
    void StoreIntroSeen();
};

}  // namespace tarnwick
