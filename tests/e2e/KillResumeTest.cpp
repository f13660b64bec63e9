// Nothing is lost when the game is killed at any moment. The bot plays on from one profile; the
// process is killed (SIGKILL, no chance to clean up) after a random time, restarted, killed
// again, and so on. After every kill the save file must read on its own (never only through the
// backup), every game started must be either ended or the one in progress, every game that
// reached a victory or a defeat must be counted once in its counter with its one end event in the
// analytics outbox, and the progress (games started, games ended, day) may never go back: a
// restart resumes the saved day.
//
// TARNWICK_KILL_ROUNDS sets the number of kills (10 by default) and TARNWICK_KILL_MAX_MS the
// longest time before a kill (by default 2500 ms, and 6000 ms in a sanitizer build, which needs
// that long to get past boot into a game).

#include "GameProcess.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <tuple>

namespace tarnwick::testing {
namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr int DEFAULT_KILL_MAX_MS = 6000;
#else
constexpr int DEFAULT_KILL_MAX_MS = 2500;
#endif

int EnvironmentNumber(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

// Games started, games ended, day of the game in progress (0 when none).
using Progress = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

Progress ProgressOf(const LocalPlayerData& profile) {
    const bool inProgress = !profile.gameSessionData->patients.empty();
    return {profile.statisticsData->totGamesPlayed, profile.statisticsData->gamesQuit,
            inProgress ? profile.gameSessionData->day : 0};
}

std::string Describe(const Progress& progress) {
    return std::to_string(std::get<0>(progress)) + " started, " +
           std::to_string(std::get<1>(progress)) + " ended, day " +
           std::to_string(std::get<2>(progress));
}

TEST(KillResumeTest, AKillAtAnyMomentLosesNothingBeyondTheLastSavePoint) {
    const int rounds = EnvironmentNumber("TARNWICK_KILL_ROUNDS", 10);
    const int longestMs = EnvironmentNumber("TARNWICK_KILL_MAX_MS", DEFAULT_KILL_MAX_MS);
    const ScratchFolder scratch("tarnwick-kill");
    const std::filesystem::path profileFolder = scratch.path() / "profile";
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> killAfterMs(longestMs / 8, longestMs);

    std::optional<Progress> last;
    std::optional<Progress> first;
    int roundsInGame = 0;
    // On a loaded machine the early kills may all land before the bot gets into a game: up to
    // three times the rounds are played until one has hit a game and the progress has moved.
    const auto progressed = [&] { return first && last && *last > *first && roundsInGame > 0; };
    int round = 0;
    for (; round < rounds || (round < 3 * rounds && !progressed()); ++round) {
        const int waitMs = killAfterMs(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(waitMs) +
                     " ms");
        ChildProcess game(
            TARNWICK_EXECUTABLE,
            {"--headless", "--autoplay=" + std::to_string(round + 1), "--games", "1000000",
             "--language", "English", "--data-dir", profileFolder.string()},
            scratch.path() / "output");
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        game.Signal(SIGKILL);
        const auto ending = game.Wait(std::chrono::seconds(30));
        ASSERT_TRUE(ending.has_value());
        ASSERT_EQ(ending->signal, std::optional<int>(SIGKILL))
            << "the game ended by itself before the kill: " << game.StandardError();
        ASSERT_EQ(game.StandardError().find("from the backup"), std::string::npos)
            << "the save written before this run did not read: " << game.StandardError();

        const auto profile = ReadSavedProfile(profileFolder);
        if (!profile) {
            ASSERT_FALSE(last.has_value()) << "the saved profile was lost or does not read: "
                                           << ReadWholeFile(profileFolder / "json_savegame");
            continue;
        }
        ExpectEveryEndingCountedOnce(*profile, OutboxEventCounts(profileFolder));
        const Progress now = ProgressOf(*profile);
        const bool inProgress = std::get<2>(now) > 0;
        EXPECT_EQ(std::get<0>(now), std::get<1>(now) + (inProgress ? 1 : 0))
            << "a game was lost: " << Describe(now);
        if (last) {
            EXPECT_GE(now, *last) << "progress went back from " << Describe(*last) << " to "
                                  << Describe(now);
        }
        if (inProgress) {
            ++roundsInGame;
        }
        if (!first) {
            first = now;
        }
        last = now;
    }
    ASSERT_TRUE(last.has_value()) << "no round got as far as a save";
    std::cout << round << " kills, " << roundsInGame << " in a game in progress; from "
              << Describe(*first) << " to " << Describe(*last) << "\n";
    EXPECT_GT(*last, *first) << "the game never got further than " << Describe(*first);
    EXPECT_GT(roundsInGame, 0) << "no kill hit a game in progress";
}

}  // namespace
}  // namespace tarnwick::testing
