/*
 * Enters the shell's component classes in the engine's registry, each under its class name as a
 * string. RegisterShellComponents is the one way in: it registers the types outside the menu one
 * by one with RegisterOnce, and the title screen's types as a group behind a single name check.
 */
#include "shell/ShellComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "shell/AchievementMark.h"
#include "shell/DailyChallengeButton.h"
#include "shell/Donation.h"
#include "shell/ExactEffectsButton.h"
#include "shell/GameManager.h"
#include "shell/HighScoreText.h"
#include "shell/InitScene.h"
#include "shell/LanguageButton.h"
#include "shell/LanguageMenu.h"
#include "shell/LoadingPanel.h"
#include "shell/LoadingScene.h"
#include "shell/LogoScene.h"
#include "shell/MainScene.h"
#include "shell/MenuScene.h"
#include "shell/MusicButton.h"
#include "shell/PrivacyButton.h"
#include "shell/PrivacyDialog.h"
#include "shell/RecentGameChart.h"
#include "shell/ScenesFlowManager.h"
#include "shell/SettingsMenu.h"
#include "shell/SfxButton.h"
#include "shell/StatisticsFigureText.h"
#include "shell/StatisticsMenu.h"
#include "shell/ToggleButton.h"
#include "shell/TutorialButton.h"
#include "shell/WatchCreditsButton.h"
#include "shell/WatchIntroButton.h"

namespace tarnwick {

namespace {

// The title screen's settings, language and privacy menus.
void RegisterSettingsMenus(engine::ComponentRegistry& registry) {
    // These are plain Register calls without a check of their own, so they must run at most once
    // per registry. The caller's test for "MenuScene" sees to that.
    registry.Register<SettingsMenu>("SettingsMenu");
    registry.Register<LanguageMenu>("LanguageMenu");
    registry.Register<LanguageButton>("LanguageButton");
    registry.Register<ToggleButton>("ToggleButton");
    registry.Register<MusicButton>("MusicButton");
    registry.Register<SfxButton>("SfxButton");
    registry.Register<TutorialButton>("TutorialButton");
    registry.Register<ExactEffectsButton>("ExactEffectsButton");
    registry.Register<WatchIntroButton>("WatchIntroButton");
    registry.Register<WatchCreditsButton>("WatchCreditsButton");
    registry.Register<PrivacyButton>("PrivacyButton");
    registry.Register<Donation>("Donation");
    registry.Register<PrivacyDialog>("PrivacyDialog");
}

}  // namespace

void RegisterShellComponents(engine::ComponentRegistry& registry) {
    registry.RegisterOnce<GameManager>("GameManager");
    registry.RegisterOnce<MainScene>("MainScene");
    // "MenuScene" stands for the whole group: once that name is known, everything in this block is
    // skipped, the settings menus included. A type added here is therefore registered only
    // together with MenuScene, and registering MenuScene alone beforehand would leave the others
    // out.
    if (!registry.IsRegistered("MenuScene")) {
        registry.Register<MenuScene>("MenuScene");
        registry.Register<HighScoreText>("HighScoreText");
        registry.Register<DailyChallengeButton>("DailyChallengeButton");
        registry.Register<RecentGameChart>("RecentGameChart");
        registry.Register<AchievementMark>("AchievementMark");
        registry.Register<StatisticsFigureText>("StatisticsFigureText");
        registry.Register<StatisticsMenu>("StatisticsMenu");
        RegisterSettingsMenus(registry);
    }
    // From here on each type is guarded by its own name again, so none depends on the menu group
    // having been registered in this call.
    registry.RegisterOnce<ScenesFlowManager>("ScenesFlowManager");
    registry.RegisterOnce<InitScene>("InitScene");
    registry.RegisterOnce<LoadingPanel>("LoadingPanel");
    registry.RegisterOnce<LogoScene>("LogoScene");
    registry.RegisterOnce<LoadingScene>("LoadingScene");
}

}  // namespace tarnwick
