// The daily challenge through the executable: the bot plays a day's challenge through the game's
// screens and prints its code last; --verify replays the code on the rules alone and finds the
// same ending, refuses a code that was changed or does not fit its game, and the same day gives
// the same game whatever the process seed. A daily game stopped halfway resumes at the next
// start and, played to its end, still verifies: nothing was rolled again.

#include "GameProcess.h"
#include "simulation/DailyChallenge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tarnwick::testing {
namespace {

constexpr const char* DATE = "2027-01-02";

struct RunOutcome {
    int exitCode = -1;
    std::string output;
    std::string error;
};

class DailyChallengeProcessTest : public ::testing::Test {
protected:
    RunOutcome Tarnwick(const std::vector<std::string>& arguments) {
        ChildProcess game(TARNWICK_EXECUTABLE, arguments,
                          scratch.path() / ("output" + std::to_string(runs++)));
        const auto ending = game.Wait(std::chrono::seconds(120));
        EXPECT_TRUE(ending.has_value() && ending->exitCode.has_value()) << game.StandardError();
        return {ending && ending->exitCode ? *ending->exitCode : -1, game.StandardOutput(),
                game.StandardError()};
    }
    // The bot's daily game of DATE with `seed` for its choices and `processSeed` for the rest.
    RunOutcome PlayDaily(const std::string& seed, const std::string& processSeed,
                         const std::vector<std::string>& more = {}) {
        std::vector<std::string> arguments{
            "--daily", "--headless", "--autoplay=" + seed, "--seed", processSeed, "--date", DATE};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return Tarnwick(arguments);
    }
    static std::string LastLine(const std::string& output) {
        std::string text = output;
        while (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        return text.substr(text.rfind('\n') + 1);
    }
    // The last line of the bot's chronicle about the ending: "Game 1 over on day N: ...".
    static std::string GameOverLine(const std::string& output) {
        const std::size_t at = output.rfind("Game 1 over on day ");
        return at == std::string::npos ? std::string()
                                       : output.substr(at, output.find('\n', at) - at);
    }

    ScratchFolder scratch{"tarnwick-daily"};
    int runs = 0;
};

TEST_F(DailyChallengeProcessTest, TheBotsCodeVerifiesToTheSameEnding) {
    const RunOutcome played = PlayDaily("7", "1");
    ASSERT_EQ(played.exitCode, 0) << played.error;
    const std::string code = LastLine(played.output);
    const DailyCodeContent content = DailyChallenge::DecodeCode(code);
    EXPECT_EQ(DailyChallenge::FormatDate(content.dayNumber), DATE);

    const RunOutcome verified = Tarnwick({"--verify", code});
    ASSERT_EQ(verified.exitCode, 0) << verified.error;
    const std::string gameOver = GameOverLine(played.output);
    ASSERT_FALSE(gameOver.empty()) << played.output;
    const std::string lastDay = gameOver.substr(0, gameOver.find(':'));
    const std::string endDay = lastDay.substr(lastDay.rfind(' ') + 1);
    EXPECT_NE(verified.output.find(std::string("Daily challenge of ") + DATE), std::string::npos)
        << verified.output;
    EXPECT_NE(verified.output.find("on day " + endDay + "\n"), std::string::npos)
        << verified.output << "\nagainst the game's " << gameOver;
    EXPECT_NE(verified.output.find("Days survived: " + std::to_string(std::stoi(endDay) - 1)),
              std::string::npos)
        << verified.output;
    const bool lostForPatients = gameOver.find("patients over capacity") != std::string::npos;
    EXPECT_EQ(verified.output.find("overflowed the hospitals") != std::string::npos,
              lostForPatients)
        << verified.output << "\nagainst the game's " << gameOver;

    // Codes that were changed or no longer fit the game they tell.
    DailyCodeContent oneDayMore = content;
    oneDayMore.choices.push_back(0);
    DailyCodeContent oneDayLess = content;
    oneDayLess.choices.pop_back();
    std::string flipped = code;
    flipped[1] = flipped[1] == '0' ? '1' : '0';
    const struct {
        const char* name;
        std::string code;
        std::string message;
    } refused[] = {
        {"a character changed", flipped, "check does not match"},
        {"the last group gone", code.substr(0, code.rfind('-')), "check does not match"},
        {"a day more than the game lasted", DailyChallenge::EncodeCode(oneDayMore),
         "of the code's"},
        {"a day less than the game lasted", DailyChallenge::EncodeCode(oneDayLess),
         "does not end where the code says"},
        {"not a code", "HELLO-WORLD-U", "which no code holds"},
    };
    for (const auto& refusal : refused) {
        SCOPED_TRACE(refusal.name);
        const RunOutcome run = Tarnwick({"--verify", refusal.code});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.error.find("is refused: "), std::string::npos) << run.error;
        EXPECT_NE(run.error.find(refusal.message), std::string::npos) << run.error;
        EXPECT_EQ(run.output, "");
    }
}

TEST_F(DailyChallengeProcessTest, TheSameDayAndChoicesGiveTheSameGameWhateverTheProcessSeed) {
    const RunOutcome first = PlayDaily("7", "1");
    const RunOutcome second = PlayDaily("7", "2");
    ASSERT_EQ(first.exitCode, 0) << first.error;
    ASSERT_EQ(second.exitCode, 0) << second.error;
    EXPECT_EQ(LastLine(first.output), LastLine(second.output));
    EXPECT_EQ(GameOverLine(first.output), GameOverLine(second.output));
}

TEST_F(DailyChallengeProcessTest, AStoppedDailyGameResumesAndItsCodeStillVerifies) {
    const std::string profile = (scratch.path() / "profile").string();
    const RunOutcome stopped = PlayDaily("7", "1", {"--frames", "3000", "--data-dir", profile});
    EXPECT_EQ(stopped.exitCode, 1) << "stopped before the game ended, there is no code";
    const auto saved = ReadSaveFile(scratch.path() / "profile" / "json_savegame");
    ASSERT_TRUE(saved && saved->gameSessionData && saved->gameSessionData->dailyChallengeData);
    const DailyChallengeData& daily = *saved->gameSessionData->dailyChallengeData;
    EXPECT_EQ(daily.date, DATE);
    ASSERT_GE(daily.choices.size(), 3u) << "a few days were played";

    // Other choices from here on: the code tells the days before the stop and those after.
    const RunOutcome resumed = PlayDaily("8", "2", {"--data-dir", profile});
    ASSERT_EQ(resumed.exitCode, 0) << resumed.error;
    const std::string code = LastLine(resumed.output);
    const DailyCodeContent content = DailyChallenge::DecodeCode(code);
    ASSERT_GT(content.choices.size(), daily.choices.size());
    EXPECT_EQ(std::vector<std::int32_t>(
                  content.choices.begin(),
                  content.choices.begin() + static_cast<std::ptrdiff_t>(daily.choices.size())),
              daily.choices)
        << "the days before the stop are kept";
    const RunOutcome verified = Tarnwick({"--verify", code});
    EXPECT_EQ(verified.exitCode, 0) << verified.error;
}

}  // namespace
}  // namespace tarnwick::testing
