// The bot never plays on the player's profile: without --data-dir it plays in a throw-away
// folder under $TMPDIR, removed when the run ends (after an error too), and the player's own
// data folder is never made. Its seed also seeds the game, so `--autoplay=SEED` alone plays the
// same game again, chronicle for chronicle, each from a fresh profile with the tutorial.

#include "GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::testing {
namespace {

class AutoplayDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(temporary); }

    // Runs the game with the player's folders and $TMPDIR inside the test's own folder.
    ChildProcess::Ending Run(const std::vector<std::string>& arguments, const std::string& name,
                             std::string* chronicle = nullptr) {
        ChildProcess game(TARNWICK_EXECUTABLE, arguments, scratch.path() / name,
                          {"HOME=" + home.string(), "XDG_DATA_HOME=" + dataHome.string(),
                           "TMPDIR=" + temporary.string()});
        const std::optional<ChildProcess::Ending> ending = game.Wait(std::chrono::seconds(120));
        EXPECT_TRUE(ending.has_value()) << name << " did not end";
        if (chronicle != nullptr) {
            *chronicle = game.StandardOutput();
        }
        return ending.value_or(ChildProcess::Ending{});
    }

    void ExpectThePlayersFoldersUntouchedAndNothingLeftBehind() const {
        EXPECT_FALSE(std::filesystem::exists(dataHome)) << "the player's data folder was made";
        EXPECT_FALSE(std::filesystem::exists(home)) << "the home folder was written";
        EXPECT_TRUE(std::filesystem::is_empty(temporary)) << "a temporary folder was left behind";
    }

    const ScratchFolder scratch{"tarnwick-autoplay-folder"};
    const std::filesystem::path home = scratch.path() / "home";
    const std::filesystem::path dataHome = scratch.path() / "data-home";
    const std::filesystem::path temporary = scratch.path() / "tmp";
};

TEST_F(AutoplayDataFolderTest, TheSameSeedPlaysTheSameGameOnAThrowAwayProfile) {
    std::string chronicles[2];
    for (int run = 0; run < 2; ++run) {
        const auto ending = Run({"--headless", "--autoplay=7", "--games", "1"},
                                "run" + std::to_string(run), &chronicles[run]);
        EXPECT_EQ(ending.exitCode, std::optional<int>(0)) << "run " << run;
    }
    EXPECT_NE(chronicles[0].find("Game 1 day   0 "), std::string::npos)
        << "no tutorial day: the profile was not fresh\n"
        << chronicles[0];
    EXPECT_NE(chronicles[0].find(" over on day "), std::string::npos) << chronicles[0];
    EXPECT_EQ(chronicles[0], chronicles[1]) << "the same seed played another game";
    ExpectThePlayersFoldersUntouchedAndNothingLeftBehind();
}

TEST_F(AutoplayDataFolderTest, AStartUpErrorAlsoRemovesTheThrowAwayFolder) {
    const auto ending = Run({"--headless", "--autoplay", "--screenshots", "/proc/version"}, "run");
    EXPECT_EQ(ending.exitCode, std::optional<int>(1));
    ExpectThePlayersFoldersUntouchedAndNothingLeftBehind();
}

}  // namespace
}  // namespace tarnwick::testing
