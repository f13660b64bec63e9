// The start-up through the real scene flow: a key ends the logo once it has been up for 0.3 s
// (not before) and the menu follows; on a start after the first (the logo seen once) the logo and
// the loading panel are brief, and a tap on Play while the panel still fades starts the game.

#include "GameDriver.h"
#include "platform/core/GameObject.h"
#include "shell/InitScene.h"
#include "shell/LogoScene.h"
#include "shell/MainScene.h"
#include "shell/MenuScene.h"
#include "shell/ScenesFlowManager.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tarnwick {
namespace {

class StartUpTest : public testing::GameDriver {
protected:
    // A key press as the window hands it over, through SDL's own queue.
    static void PressKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
        event.type = SDL_KEYUP;
        SDL_PushEvent(&event);
    }
    static bool FlowIn(const std::string& state) {
        const ScenesFlowManager* flow = ScenesFlowManager::instance();
        return flow != nullptr && flow->scenesFlowFsm && flow->scenesFlowFsm->IsInState(state);
    }
    static LoadingPanel& Panel() { return *InitScene::instance()->loadingPanel; }
    bool LogoSeenNoted() const {
        return std::filesystem::exists(dataFolder / ScenesFlowManager::LOGO_SEEN_FILE);
    }
};

TEST_F(StartUpTest, AKeyEndsTheLogoOnceItHasBeenUpAMomentAndTheMenuFollows) {
    BootThroughTheFlow();
    ASSERT_TRUE(RunUntil([] { return FlowIn(ScenesFlowFsm::LogoSceneState); }));
    RunFrames(6);  // 0.1 s of the logo
    PressKey(SDLK_SPACE);
    RunFrames(2);
    EXPECT_TRUE(FlowIn(ScenesFlowFsm::LogoSceneState)) << "too early to skip";

    RunFrames(18);  // 0.4 s of the logo, of its 2.2
    PressKey(SDLK_SPACE);
    RunFrames(2);
    EXPECT_TRUE(FlowIn(ScenesFlowFsm::UnloadingLogoSceneState)) << "the logo was not skipped";
    EXPECT_TRUE(Panel().IsCovering());
    EXPECT_FALSE(Panel().IsBrief()) << "a first start covers at the authored pace";

    ASSERT_TRUE(WaitUntilTheMenuTakesATap());
    EXPECT_TRUE(MenuScene::instance()->sceneFsm->IsInState(MenuSceneFsm::MenuState));
    EXPECT_TRUE(MenuScene::instance()->playButton->activeInHierarchy());
    EXPECT_TRUE(LogoSeenNoted()) << "the next start is a later one";
    Screenshot("start-up-after-skipped-logo");
}

TEST_F(StartUpTest, ALaterStartsMenuTakesATapOnPlayWhileThePanelStillFades) {
    WriteProfile(TutorialDoneProfile());
    std::ofstream(dataFolder / ScenesFlowManager::LOGO_SEEN_FILE).flush();
    BootThroughTheFlow();
    ASSERT_TRUE(RunUntil([] { return FlowIn(ScenesFlowFsm::LogoSceneState); }));
    ASSERT_TRUE(RunUntil([] { return InteractiveMenuProbe::MenuTakesATap(); }, 60))
        << "the brief logo and panel took more than a second of game time";
    EXPECT_TRUE(Panel().IsBrief());
    ASSERT_TRUE(Panel().IsCovering()) << "the panel is still fading out";
    Screenshot("start-up-later-menu-under-the-fading-panel");

    Tap(*MenuScene::instance()->playButton);
    ASSERT_TRUE(RunUntil([] {
        const MainScene* main = MainScene::instance();
        return main != nullptr && main->sceneFsm != nullptr &&
               main->sceneFsm->IsInState(MainSceneFsm::PlayState);
    })) << "the game screen never came";
    EXPECT_FALSE(Panel().IsCovering());
    EXPECT_EQ(MenuScene::instance(), nullptr) << "the menu was left";
    Screenshot("start-up-later-play-tapped-during-fade");
}

}  // namespace
}  // namespace tarnwick
