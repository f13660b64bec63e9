// A game ends once. Whatever ends the process while the victory or defeat dialog is up, a clean
// stop or a kill, the game is counted once in the counter of its ending and once in the games
// quit, the outbox holds its one end event and its one "QuitGame", a victory's high score is kept,
// and the restarts that follow go to the menu instead of playing the ending again. The game comes
// from a save made at the start of its last day, so the first frame of that day ends it.

#include "GameProcess.h"
#include "SavedGames.h"
#include "services/TarnwickAnalyticsEventName.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

namespace tarnwick::testing {
namespace {

struct EndingStop {
    const char* name;
    bool won;
    int signal;
};

void PrintTo(const EndingStop& endingStop, std::ostream* out) {
    *out << endingStop.name;
}

class GameEndOnceTest : public ::testing::TestWithParam<EndingStop> {};

TEST_P(GameEndOnceTest, AStopWhileTheGameOverDialogIsUpCountsAndReportsTheGameOnce) {
    const EndingStop& endingStop = GetParam();
    const ScratchFolder scratch("tarnwick-end-once");
    const std::filesystem::path profileFolder = scratch.path() / "profile";
    std::filesystem::create_directories(profileFolder);
    const LocalPlayerData lastDay =
        SavedGameOnDay30(endingStop.won ? 100 : 40, endingStop.won ? 50 : 0);
    std::ofstream(profileFolder / JsonGameSerializer::SAVE_GAME_FILE, std::ios::binary)
        << JsonGameSerializer::Serialize(lastDay) << '\n';
    const std::string endEvent = endingStop.won ? TarnwickAnalyticsEventName::WinGame
                                                : TarnwickAnalyticsEventName::LoseGamePubOp;
    {
        ChildProcess game(TARNWICK_EXECUTABLE, {"--headless", "--data-dir", profileFolder.string()},
                          scratch.path() / "ending");
        // The end event is sent in the frame that opens the dialog, which then waits for a tap.
        ASSERT_TRUE(game.WaitUntil([&] { return OutboxEventCounts(profileFolder)[endEvent] > 0; },
                                   std::chrono::seconds(60)))
            << "the game never ended: " << game.StandardError();
        game.Signal(endingStop.signal);
        const auto ending = game.Wait(std::chrono::seconds(30));
        ASSERT_TRUE(ending.has_value()) << "the game did not stop: " << game.StandardError();
        if (endingStop.signal == SIGKILL) {
            EXPECT_EQ(ending->signal, std::optional<int>(SIGKILL));
        } else {
            EXPECT_EQ(ending->exitCode, std::optional<int>(0)) << game.StandardError();
        }
    }
    for (const char* restart : {"first restart", "second restart"}) {
        SCOPED_TRACE(restart);
        ChildProcess game(TARNWICK_EXECUTABLE,
                          {"--headless", "--exit-when-interactive", "--frames", "1200",
                           "--data-dir", profileFolder.string()},
                          scratch.path() / restart);
        const auto ending = game.Wait(std::chrono::seconds(60));
        ASSERT_TRUE(ending.has_value() && ending->exitCode == 0) << game.StandardError();
        EXPECT_NE(game.StandardError().find("The menu takes taps"), std::string::npos)
            << "the restart did not go to the menu: " << game.StandardError();
    }

    const std::optional<LocalPlayerData> profile = ReadSavedProfile(profileFolder);
    ASSERT_TRUE(profile.has_value());
    std::map<std::string, int> outbox = OutboxEventCounts(profileFolder);
    ExpectEveryEndingCountedOnce(*profile, outbox);
    EXPECT_EQ(outbox[endEvent], 1);
    EXPECT_EQ(outbox[TarnwickAnalyticsEventName::QuitGame], 1);
    const StatisticsData& counted = *profile->statisticsData;
    EXPECT_EQ(endingStop.won ? counted.gamesWon : counted.gamesLostForPublicOpinion, 1);
    EXPECT_EQ(counted.gamesQuit, 1);
    EXPECT_TRUE(profile->gameSessionData->patients.empty()) << "the ended game is still saved";
    if (endingStop.won) {
        EXPECT_EQ(profile->highScoreData->day, 30) << "the victory's high score was lost";
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, GameEndOnceTest,
                         ::testing::Values(EndingStop{"VictoryThenCleanStop", true, SIGTERM},
                                           EndingStop{"VictoryThenKill", true, SIGKILL},
                                           EndingStop{"DefeatThenCleanStop", false, SIGTERM},
                                           EndingStop{"DefeatThenKill", false, SIGKILL}),
                         [](const ::testing::TestParamInfo<EndingStop>& caseInfo) {
                             return caseInfo.param.name;
                         });

}  // namespace
}  // namespace tarnwick::testing
