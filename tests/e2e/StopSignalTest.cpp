// The system's stop signals end a running game cleanly: exit code 0, and the profile saved as it
// is when the game goes to the background (the last save point with the current settings). The
// game in progress comes from a first run that stopped by itself in the middle of a game.

#include "GameProcess.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

namespace tarnwick::testing {
namespace {

struct StopCase {
    const char* name;
    int signal;
};

void PrintTo(const StopCase& stopCase, std::ostream* out) {
    *out << stopCase.name;
}

// The whole profile text with the language set to `languageId`, to compare all the rest.
std::string WithLanguage(LocalPlayerData profile, const std::string& languageId) {
    profile.playerSettingsData->languageId = languageId;
    return JsonGameSerializer::Serialize(profile);
}

class StopSignalTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopSignalTest, EndsWithExitCodeZeroAndTheProfileSaved) {
    const ScratchFolder scratch("tarnwick-stop");
    const std::string profileFolder = (scratch.path() / "profile").string();
    {
        // Two minutes of game time: well into the first game, which is saved at each day start.
        ChildProcess firstRun(TARNWICK_EXECUTABLE,
                              {"--headless", "--autoplay=4", "--seed", "4", "--frames", "7200",
                               "--language", "English", "--data-dir", profileFolder},
                              scratch.path() / "first");
        const auto ending = firstRun.Wait(std::chrono::seconds(120));
        ASSERT_TRUE(ending && ending->exitCode == 0) << firstRun.StandardError();
    }
    const std::optional<LocalPlayerData> before = ReadSavedProfile(profileFolder);
    ASSERT_TRUE(before.has_value());
    ASSERT_FALSE(before->gameSessionData->patients.empty()) << "no game in progress to resume";

    // The real clock, as a player's game runs; the language asked for is taken at boot and saved
    // with the next save, which the stop must make.
    ChildProcess game(
        TARNWICK_EXECUTABLE,
        {"--headless", "--realtime", "--language", "French", "--data-dir", profileFolder},
        scratch.path() / "output");
    ASSERT_TRUE(game.WaitForError("Current Language:French", std::chrono::seconds(30)))
        << game.StandardError();
    game.Signal(GetParam().signal);
    const auto ending = game.Wait(std::chrono::seconds(30));

    ASSERT_TRUE(ending.has_value()) << "the game did not stop: " << game.StandardError();
    ASSERT_TRUE(ending->exitCode.has_value())
        << "ended by signal " << ending->signal.value_or(0) << ": " << game.StandardError();
    EXPECT_EQ(*ending->exitCode, 0) << game.StandardError();
    EXPECT_NE(game.StandardError().find("Stop requested by the system"), std::string::npos)
        << game.StandardError();
    const std::optional<LocalPlayerData> after = ReadSavedProfile(profileFolder);
    ASSERT_TRUE(after.has_value()) << "the profile does not read after the stop";
    EXPECT_EQ(after->playerSettingsData->languageId, std::optional<std::string>("French"))
        << "the stop did not save the current settings";
    EXPECT_EQ(WithLanguage(*after, "French"), WithLanguage(*before, "French"))
        << "the stop saved more than the last save point";
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest,
                         ::testing::Values(StopCase{"Terminate", SIGTERM},
                                           StopCase{"Interrupt", SIGINT}),
                         [](const ::testing::TestParamInfo<StopCase>& caseInfo) {
                             return caseInfo.param.name;
                         });

}  // namespace
}  // namespace tarnwick::testing
