// Whole runs through the scene flow: a first start goes from the logo through the menu and the
// skipped intro into the tutorial; a saved game resumes straight from the logo, is played to its
// end through the UI, and the game-over screen's menu button then takes the player to the menu,
// which shows the day high score after a victory and none after a defeat; a game started from
// the menu and lost starts again at once from the game-over screen's first button.

#include "GameDriver.h"
#include "SavedGames.h"
#include "content/AdvisorXmlModel.h"
#include "cookbook/SkipCinematicButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/LocalPlayerData.h"
#include "screens/AdvisorEntry.h"
#include "screens/ChartChoiceMarker.h"
#include "screens/ChartManager.h"
#include "screens/GameOverEntry.h"
#include "screens/NextDayEntry.h"
#include "screens/NoticeBanner.h"
#include "screens/SuggestionButton.h"
#include "screens/SuggestionEntry.h"
#include "screens/SuggestionResultEntry.h"
#include "screens/TutorialDialog.h"
#include "services/LocalizationManager.h"
#include "shell/GameManager.h"
#include "shell/HighScoreText.h"
#include "shell/MenuScene.h"
#include "shell/ScenesFlowManager.h"
#include "simulation/DailyChallenge.h"
#include "simulation/GameSession.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwick {
namespace {

class GameEndFlowTest : public testing::GameDriver {
protected:
    template <typename T>
    T& WaitFor() {
        EXPECT_TRUE(RunUntil([this] { return FindActive<T>() != nullptr; }, 3000));
        RunFrames(90);
        return *FindActive<T>();
    }
    void TapMenuButton(const GameOverEntry& gameOver) {
        Tap(*gameOver.gameObject().Find("Screen/Modal/Menu"));
    }
    void TapFirstButton(const engine::GameObject& root) {
        const auto buttons = root.GetComponentsInChildren<engine::Button>();
        ASSERT_FALSE(buttons.empty()) << root.name();
        Tap(buttons.front()->gameObject());
    }
    // From the day's cards to the next day's start, choosing the first card and option A.
    void PlayTheDay() {
        ASSERT_TRUE(RunUntil([this] { return FindActive<AdvisorEntry>(2) != nullptr; }, 3000));
        RunFrames(120);
        Tap(FindActive<AdvisorEntry>()->button->gameObject());
        Tap(WaitFor<SuggestionEntry>().buttonOptionA->gameObject());
        TapFirstButton(WaitFor<SuggestionResultEntry>().gameObject());
        TapFirstButton(WaitFor<NextDayEntry>().gameObject());
    }
    MenuScene& WaitForTheMenu() {
        EXPECT_TRUE(RunUntil(
            [] {
                return MenuScene::instance() != nullptr && MenuScene::instance()->menuCanvas &&
                       MenuScene::instance()->menuCanvas->activeInHierarchy();
            },
            3000));
        RunFrames(60);
        return *MenuScene::instance();
    }
};

TEST_F(GameEndFlowTest, AFirstStartGoesFromTheLogoThroughTheMenuAndTheIntroToTheTutorial) {
    LocalPlayerData fresh = *JsonGameSerializer::Deserialize(TutorialDoneProfile());
    fresh.playerSettingsData->skipIntro = false;
    fresh.playerSettingsData->showTutorial = true;
    WriteProfile(JsonGameSerializer::Serialize(fresh));
    BootThroughTheFlow();

    MenuScene& menu = WaitForTheMenu();
    Tap(*menu.playButton);
    SkipCinematicButton& skip = WaitFor<SkipCinematicButton>();
    Tap(skip.gameObject());

    TutorialDialog& presentation = WaitFor<TutorialDialog>();
    Screenshot("first-start-tutorial");
    ASSERT_NE(presentation.advisorXmlModel, nullptr);
    EXPECT_EQ(presentation.advisorXmlModel->id, 2001);
    EXPECT_EQ(Session().day, 0);
    EXPECT_EQ(Session().gamePhaseId, GameSession::TUTORIAL_GAME_PHASE_ID);
    EXPECT_EQ(scenes().GetSceneByName(MenuScene::NAME), nullptr);
    EXPECT_TRUE(SavedProfile()->playerSettingsData->skipIntro) << "a skipped intro counts as seen";
}

TEST_F(GameEndFlowTest, AVictoryReturnsToTheMenuWhichShowsTheNewDayHighScore) {
    WriteProfile(JsonGameSerializer::Serialize(testing::SavedGameOnDay30(99, 50)));
    BootThroughTheFlow();

    PlayTheDay();
    GameOverEntry& gameOver = WaitFor<GameOverEntry>();
    EXPECT_EQ(MenuScene::instance(), nullptr) << "the menu never showed before the game";
    TapMenuButton(gameOver);

    MenuScene& menu = WaitForTheMenu();
    Screenshot("menu-after-victory");
    EXPECT_EQ(scenes().GetSceneByName("Main"), nullptr) << "the main scene was left";
    ASSERT_TRUE(menu.highScoreGroup);
    EXPECT_TRUE(menu.highScoreGroup->activeInHierarchy());
    const std::string line = menu.highScoreText->highScoreText->text();
    EXPECT_NE(line.find("31"), std::string::npos) << line;
    EXPECT_TRUE(SavedProfile()->gameSessionData->patients.empty());
}

// A first victory, played through the UI, earns the first goal: the notice banner announces it
// over the game-over screen in the player's language, either way of writing, and the saved
// profile holds it with the day it was earned. From the menu, the statistics screen's goals page
// then marks it earned and a goal still open not.
class GoalAnnouncedTest : public GameEndFlowTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(GoalAnnouncedTest, AFirstVictoryIsAnnouncedAsAGoalReachedAndSaved) {
    LocalPlayerData profile = testing::SavedGameOnDay30(99, 50);
    profile.playerSettingsData->languageId = GetParam();
    WriteProfile(JsonGameSerializer::Serialize(profile));
    BootThroughTheFlow();

    PlayTheDay();
    WaitFor<GameOverEntry>();
    const NoticeBanner& banner = *GameManager::instance()->noticeBanner.Get();
    ASSERT_TRUE(RunUntil([&] { return banner.IsShowing(); }, 600));
    RunFrames(30);
    Screenshot(std::string("goal-announced-") + GetParam());
    EXPECT_EQ(banner.ShowingLocalizationId(), "Goal_FirstWin_Notice");
    const std::vector<EarnedAchievementData> earned = SavedProfile()->achievementsData->earned;
    ASSERT_FALSE(earned.empty());
    EXPECT_EQ(earned.front().achievementId, 7001);
    EXPECT_EQ(earned.front().date, DailyChallenge::FormatDate(DailyChallenge::TodayUtc()));

    TapMenuButton(*FindActive<GameOverEntry>());
    WaitForTheMenu();
    const std::string goals = "MenuSceneRoot/StatisticsCanvas/GoalsPage";
    Tap(*scenes().FindGameObject("MenuSceneRoot/MenuCanvas/Column/Statistics"));
    RunFrames(2);
    ASSERT_FALSE(scenes().FindGameObject(goals)->activeInHierarchy()) << "it opens on the games";
    Tap(*scenes().FindGameObject("MenuSceneRoot/StatisticsCanvas/GamesPage/Goals"));
    RunFrames(2);
    ASSERT_TRUE(scenes().FindGameObject(goals)->activeInHierarchy());
    Screenshot(std::string("goals-list-") + GetParam());
    EXPECT_TRUE(scenes().FindGameObject(goals + "/List/FirstWin/Box/Check")->activeInHierarchy());
    EXPECT_FALSE(scenes().FindGameObject(goals + "/List/TenGames/Box/Check")->activeInHierarchy());
    EXPECT_EQ(scenes()
                  .FindGameObject(goals + "/List/FirstWin/Title")
                  ->GetComponent<engine::Text>()
                  ->text(),
              LocalizationManager::instance()->GetText("Goal_FirstWin_Title").value_or("<none>"));
}

INSTANTIATE_TEST_SUITE_P(Languages, GoalAnnouncedTest, ::testing::Values("English", "Arabic"));

TEST_F(GameEndFlowTest, ADefeatReturnsToTheMenuWithoutAHighScore) {
    WriteProfile(JsonGameSerializer::Serialize(testing::SavedGameOnDay30(40, 0)));
    BootThroughTheFlow();

    TapMenuButton(WaitFor<GameOverEntry>());

    MenuScene& menu = WaitForTheMenu();
    ASSERT_TRUE(menu.highScoreGroup);
    EXPECT_FALSE(menu.highScoreGroup->activeInHierarchy());
    EXPECT_EQ(SavedProfile()->statisticsData->gamesLostForPublicOpinion, 1);
    const std::vector<PlayedGameData> history = SavedProfile()->gameHistoryData->games;
    ASSERT_EQ(history.size(), 1u) << "the lost game is kept for the statistics screen";
    EXPECT_EQ(history[0].outcome, static_cast<std::int32_t>(EGameOutcome::LOST_PUBLIC_OPINION));
    EXPECT_EQ(history[0].days, 30);
}

// Boot, the menu, Play: day 1 is played through the UI after the treasury is emptied (as a cheat
// would), so the next day loses. The game-over screen shows the whole game's chart beside it
// with the day's marker and the days played; "Try again" starts a new game at once, on its day
// 1 with the advisors' cards, without the menu, and the lost game counts once.
TEST_F(GameEndFlowTest, TryAgainAfterADefeatStartsANewGameAtOnce) {
    WriteProfile(TutorialDoneProfile());
    BootThroughTheFlow();
    Tap(*WaitForTheMenu().playButton);
    ASSERT_TRUE(RunUntil([this] { return FindActive<AdvisorEntry>(2) != nullptr; }, 3000));
    Session().money = -1000;
    PlayTheDay();

    GameOverEntry& gameOver = WaitFor<GameOverEntry>();
    EXPECT_FALSE(gameOver.hasPlayerWon);
    EXPECT_EQ(gameOver.daysText->text(),
              "2 " + LocalizationManager::instance()->GetText(gameOver.daysLocalizationId).value());
    const ChartManager& chart = *ChartManager::instance();
    EXPECT_FALSE(chart.prediction) << "the whole game, without its forecast";
    const auto markers = chart.choiceMarkers->GetComponentsInChildren<ChartChoiceMarker>();
    ASSERT_EQ(markers.size(), 1U) << "day 1's choice";
    EXPECT_EQ(markers[0]->choice().day, 1);
    Screenshot("game-over-chart");
    Tap(*gameOver.gameObject().Find("Screen/Modal/Ok"));

    ASSERT_TRUE(RunUntil([this] { return FindActive<AdvisorEntry>(2) != nullptr; }, 3000));
    EXPECT_EQ(MenuScene::instance(), nullptr) << "straight into the new game";
    EXPECT_EQ(Session().day, 1);
    EXPECT_TRUE(Session().dayChoices.empty());
    EXPECT_GT(Session().money, 0);
    EXPECT_EQ(SavedProfile()->statisticsData->gamesLostForMoney, 1);
    EXPECT_EQ(SavedProfile()->statisticsData->totGamesPlayed, 2);
    Screenshot("try-again-day1");
}

}  // namespace
}  // namespace tarnwick
