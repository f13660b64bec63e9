/*
 * Carries a running game's requests out to the shell: saves go to the game manager, while leaving
 * or replaying first ends the session and then asks the scene flow for the next scene. Both
 * singletons are looked up at each call instead of being kept, so a missing one turns the request
 * into nothing or a warning. The two lookups for the day entries and the sky read the main scene's
 * references afresh and can return null.
 */
#include "shell/MainSceneDayTurnView.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "screens/SuggestionMenu.h"
#include "shell/GameManager.h"
#include "shell/MainScene.h"
#include "shell/ScenesFlowManager.h"

namespace tarnwick {

MainSceneDayTurnView::MainSceneDayTurnView(MainScene& mainScene) : mainScene_(mainScene) {}

void MainSceneDayTurnView::SaveProfile() {
    if (GameManager* manager = GameManager::instance()) {
        manager->SavePlayer();
    }
}

void MainSceneDayTurnView::SaveTutorialFinished() {
    GameManager* manager = GameManager::instance();
    if (manager == nullptr || !manager->localPlayer) {
        return;
    }
    manager->localPlayer->playerSettings.showTutorial = false;
    manager->SavePlayer();
}

void MainSceneDayTurnView::SaveGameEnding(bool won) {
    if (GameManager* manager = GameManager::instance()) {
        manager->RecordGameEnding(won);
    }
}

void MainSceneDayTurnView::LeaveForMenu() {
    DropTheGame();
    if (ScenesFlowManager* flow = ScenesFlowManager::instance()) {
        flow->UnloadingMainScene();
    } else {
        engine::Log::Warning("MainSceneDayTurnView - no scene flow: the game screen stays");
    }
}

void MainSceneDayTurnView::PlayAgain() {
    DropTheGame();
    if (ScenesFlowManager* flow = ScenesFlowManager::instance()) {
        flow->ReplayMainScene();
    } else {
        engine::Log::Warning("MainSceneDayTurnView - no scene flow: the game screen stays");
    }
}

// The save comes last, so that it writes the profile as quitting the session left it. Both ways
// out run this before they look for the scene flow, so with a game manager the session has ended
// even when the screen stays.
void MainSceneDayTurnView::DropTheGame() {
    if (GameManager* manager = GameManager::instance()) {
        manager->localPlayer->QuitGameSession();
        manager->AnnounceNewAchievements();
        manager->SavePlayer();
    }
}

engine::Transform* MainSceneDayTurnView::DayEntriesPlace() const {
    SuggestionMenu* menu = mainScene_.suggestionMenu.Get();
    return menu != nullptr ? &menu->transform() : nullptr;
}

MainSceneChef* MainSceneDayTurnView::SkyChef() const {
    return mainScene_.mainSceneChef.Get();
}

}  // namespace tarnwick
