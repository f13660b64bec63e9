// The statistics screen through the real start-up: the menu's button opens it over the title
// screen with the profile's counters, the figures of its last games, each advisor's share of the
// choices and a small chart per recent game; Back returns to the title screen. Screenshots in
// English and in Arabic go to the screenshots folder.

#include "GameDriver.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "player/JsonGameSerializer.h"
#include "shell/MenuScene.h"
#include "shell/RecentGameChart.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tarnwick {
namespace {

constexpr const char* STATISTICS = "MenuSceneRoot/StatisticsCanvas";

// Only the outcome, the length and the two advisors' choice counts differ between games; the
// patient curve follows from the length.
PlayedGameData Played(EGameOutcome outcome, std::int32_t days, std::int32_t choicesOfTheDoctor,
                      std::int32_t choicesOfTheTreasurer) {
    PlayedGameData game;
    game.outcome = static_cast<std::int32_t>(outcome);
    game.days = days;
    for (std::int32_t day = 1; day <= days; ++day) {
        // One entry per day, rising with the square of the day. Integer division keeps day 1 at
        // 40, and day 20 comes to 40 + 400 / 4 = 140.
        game.patients.push_back(40 + day * day / 4);
    }
    game.capacity = 900;
    game.advisorChoices = {AdvisorChoicesData(2004, choicesOfTheDoctor),
                           AdvisorChoicesData(2002, choicesOfTheTreasurer)};
    return game;
}

// Seven games counted, six of them ended, three in the history: a loss, then two wins.
std::string ProfileWithGames(const std::string& languageId) {
    // Starting from the finished-tutorial profile keeps its other data as it is, so only the
    // language, the counters and the history are replaced.
    LocalPlayerData data =
        *JsonGameSerializer::Deserialize(testing::GameDriver::TutorialDoneProfile());
    data.playerSettingsData->languageId = languageId;
    StatisticsData& statistics = *data.statisticsData;
    // These totals are set apart from the history, which holds just three games. The 6 agrees with
    // 2 won + 3 lost for patients + 1 lost for money, and the screen is expected to show it as
    // finished.
    statistics.totGamesPlayed = 7;
    statistics.gamesQuit = 6;
    statistics.gamesWon = 2;
    statistics.gamesLostForPatients = 3;
    statistics.gamesLostForMoney = 1;
    // Oldest game first. The choices add up to 9 + 30 + 21 = 60 for the doctor and 3 + 10 + 7 = 20
    // for the treasurer, which the expected shares rest on.
    data.gameHistoryData.emplace().games = {Played(EGameOutcome::LOST_PATIENTS, 20, 9, 3),
                                            Played(EGameOutcome::WON, 61, 30, 10),
                                            Played(EGameOutcome::WON, 44, 21, 7)};
    return JsonGameSerializer::Serialize(data);
}

class StatisticsTest : public testing::GameDriver {
protected:
    void BootIntoMenu(const std::string& profile) {
        // The profile has to be in place before Init loads, so that the start-up comes up with its
        // language and figures.
        WriteProfile(profile);
        scenes().LoadScene("Init");
        ASSERT_TRUE(RunUntil([&] { return MenuIn(MenuSceneFsm::MenuState); }, 900));
        RunFrames(30);  // the loading panel has gone
    }
    // Can be polled from the first frame of the start-up: a missing scene or state machine counts
    // as "not in that state".
    bool MenuIn(const std::string& state) const {
        const MenuScene* menu = MenuScene::instance();
        return menu != nullptr && menu->sceneFsm && menu->sceneFsm->IsInState(state);
    }
    // A wrong path throws with the path in the message, so the test fails there instead of
    // dereferencing null. Inactive objects must be found too, as the tests look up canvases they
    // expect to be hidden.
    engine::GameObject& Object(const std::string& path) const {
        engine::GameObject* object = engine::SceneManager::Instance().FindGameObject(path);
        if (object == nullptr) {
            throw std::logic_error("no object at " + path);
        }
        return *object;
    }
    // The path is relative to the statistics canvas, whereas Active and Object take it from the
    // scene root. The object must carry a Text.
    std::string TextAt(const std::string& path) const {
        return Object(std::string(STATISTICS) + "/" + path).GetComponent<engine::Text>()->text();
    }
    bool Active(const std::string& path) const { return Object(path).activeInHierarchy(); }
    // Slots count from 1, with the latest game in slot 1. The slot's object must exist even when
    // it shows no game.
    bool ChartShown(int slot) const {
        return Object(std::string(STATISTICS) + "/GamesPage/Recent/Game" + std::to_string(slot))
            .GetComponent<RecentGameChart>()
            ->IsShowingGame();
    }
};

TEST_F(StatisticsTest, TheMenuButtonShowsTheProfilesFiguresAndBackReturnsToTheTitleScreen) {
    BootIntoMenu(ProfileWithGames("English"));
    Tap(Object("MenuSceneRoot/MenuCanvas/Column/Statistics"));
    RunFrames(2);
    ASSERT_TRUE(MenuIn(MenuSceneFsm::StatisticsState));
    EXPECT_TRUE(Active(STATISTICS));
    EXPECT_FALSE(Active("MenuSceneRoot/MenuCanvas"));

    EXPECT_EQ(TextAt("Title"), "Your games");
    EXPECT_EQ(TextAt("GamesPage/Figures/Played"), "Games played: 7");
    EXPECT_EQ(TextAt("GamesPage/Figures/Finished"), "Games finished: 6");
    EXPECT_EQ(TextAt("GamesPage/Figures/Won"), "Won: 2");
    EXPECT_EQ(TextAt("GamesPage/Figures/LostPatients"), "Lost to overflowing wards: 3");
    EXPECT_EQ(TextAt("GamesPage/Figures/LostMoney"), "Lost to empty coffers: 1");
    EXPECT_EQ(TextAt("GamesPage/Figures/LostPublicOpinion"), "Lost to public anger: 0");
    // The shortest win counts as best: 44 days beats 61, and the 20-day loss is left out.
    EXPECT_EQ(TextAt("GamesPage/Figures/Best"), "Best game: won in 44 days");
    // The median takes in losses as well: 20, 44, 61 gives 44.
    EXPECT_EQ(TextAt("GamesPage/Figures/Median"), "Median game: 44 days");
    EXPECT_EQ(TextAt("GamesPage/Figures/Streak"), "Longest winning streak: 2");
    // 60 of 80 choices went to the doctor, 20 to the treasurer.
    EXPECT_EQ(TextAt("GamesPage/Shares/Doctor/Share"), "75%");
    EXPECT_EQ(TextAt("GamesPage/Shares/Treasurer/Share"), "25%");
    // An advisor nobody chose gets 0% as long as other choices exist; with no choices at all the
    // share is a dash.
    EXPECT_EQ(TextAt("GamesPage/Shares/PR/Share"), "0%");
    EXPECT_TRUE(ChartShown(1) && ChartShown(2) && ChartShown(3));
    EXPECT_FALSE(ChartShown(4));
    EXPECT_EQ(TextAt("GamesPage/Recent/Game1/Content/Days"), "44 days") << "the latest game first";
    // The history's first entry, the loss, lands in the last filled slot.
    EXPECT_EQ(TextAt("GamesPage/Recent/Game3/Content/Days"), "20 days");
    Screenshot("statistics_English");

    Tap(Object(std::string(STATISTICS) + "/Back"));
    RunFrames(2);
    EXPECT_TRUE(MenuIn(MenuSceneFsm::MenuState));
    EXPECT_FALSE(Active(STATISTICS));
    EXPECT_TRUE(Active("MenuSceneRoot/MenuCanvas/Column/Play"));
}

// With no history there is nothing to divide or rank, so best, median and shares each need their
// own text in place of a number.
TEST_F(StatisticsTest, AProfileWithoutGamesShowsZerosAndNoCharts) {
    BootIntoMenu(testing::GameDriver::TutorialDoneProfile());
    Tap(Object("MenuSceneRoot/MenuCanvas/Column/Statistics"));
    RunFrames(2);
    ASSERT_TRUE(MenuIn(MenuSceneFsm::StatisticsState));
    EXPECT_EQ(TextAt("GamesPage/Figures/Played"), "Games played: 0");
    EXPECT_EQ(TextAt("GamesPage/Figures/Best"), "Best game: no win yet");
    EXPECT_EQ(TextAt("GamesPage/Figures/Median"), "Median game: none yet");
    EXPECT_EQ(TextAt("GamesPage/Shares/Doctor/Share"), "—");
    EXPECT_FALSE(ChartShown(1));
}

TEST_F(StatisticsTest, InArabicTheFiguresReadInArabic) {
    BootIntoMenu(ProfileWithGames("Arabic"));
    Tap(Object("MenuSceneRoot/MenuCanvas/Column/Statistics"));
    RunFrames(2);
    ASSERT_TRUE(MenuIn(MenuSceneFsm::StatisticsState));
    EXPECT_EQ(TextAt("GamesPage/Figures/Played"), "الألعاب التي بدأتها: 7");
    // The percent sign changes to the Arabic one while the digits stay as in English.
    EXPECT_EQ(TextAt("GamesPage/Shares/Doctor/Share"), "75٪");
    Screenshot("statistics_Arabic");
}

}  // namespace
}  // namespace tarnwick
