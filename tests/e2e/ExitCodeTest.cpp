// The executable's exit code tells the truth: 0 only when the run did what it was asked, 1 when
// something it was asked for could not be done (a picture that was not written, a folder that
// cannot take pictures), 2 for a command line it cannot take. The reason is on stderr, and a
// failing run makes no folders it was not given.

#include "GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tarnwick::testing {
namespace {

using Folder = std::filesystem::path;

// One row of the table below. The options come from a function because the rows are built before
// any test has its folder: a path such as folder / "shot.png" can be formed only once the test
// body has made the scratch folder.
struct ExitCodeCase {
    // Also the last part of the test's name, through the lambda that ends the table, so it must be
    // unique among the rows and hold only letters, digits and underscores.
    const char* name;
    // The options after --headless and --data-dir, given the test's own folder.
    std::function<std::vector<std::string>(const Folder&)> options;
    int exitCode;
    // Looked for anywhere in stderr, so a row can give just the part of the text that matters to
    // it.
    std::string message;
    // Prepares the folder before the run, or checks it after; either may be empty.
    std::function<void(const Folder&)> prepare;
    std::function<void(const Folder&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ExitCodeCase. Without it a failure would show the row as raw bytes.
void PrintTo(const ExitCodeCase& exitCase, std::ostream* out) {
    *out << exitCase.name;
}

class ExitCodeTest : public ::testing::TestWithParam<ExitCodeCase> {};

TEST_P(ExitCodeTest, TellsWhetherTheRunDidWhatItWasAsked) {
    // Declared before the child process and so destroyed after it, since the game's profile and
    // output lie in this folder.
    const ScratchFolder scratch("tarnwick-exit-code");
    // Calling an empty std::function throws, and many rows leave this one as {}.
    if (GetParam().prepare) {
        GetParam().prepare(scratch.path());
    }
    std::vector<std::string> arguments{"--headless", "--data-dir",
                                       (scratch.path() / "profile").string()};
    // Kept in a variable because begin() and end() below must belong to the same vector; two calls
    // would give two vectors.
    const std::vector<std::string> options = GetParam().options(scratch.path());
    arguments.insert(arguments.end(), options.begin(), options.end());

    ChildProcess game(TARNWICK_EXECUTABLE, arguments, scratch.path() / "output");
    const auto ending = game.Wait(std::chrono::seconds(120));

    // ASSERT leaves the test here, as the lines below dereference the result.
    ASSERT_TRUE(ending.has_value()) << "the game did not end";
    // A run ended by a signal has no exit code to compare, so the signal and stderr are reported
    // instead.
    ASSERT_TRUE(ending->exitCode.has_value())
        << "ended by signal " << ending->signal.value_or(0) << ": " << game.StandardError();
    // EXPECT lets the test go on, so a wrong code still shows whether the message and the folder
    // were right.
    EXPECT_EQ(*ending->exitCode, GetParam().exitCode) << game.StandardError();
    EXPECT_NE(game.StandardError().find(GetParam().message), std::string::npos)
        << "no \"" << GetParam().message << "\" in:\n"
        << game.StandardError();
    if (GetParam().check) {
        GetParam().check(scratch.path());
    }
}

// Puts the frame count in front of a row's own options: {"--seed", "-1"} becomes {"--frames", "5",
// "--seed", "-1"}. Rows that test --frames itself build their list directly, so the option is not
// given twice.
std::vector<std::string> FewFramesWith(std::vector<std::string> options) {
    options.insert(options.begin(), {"--frames", "5"});
    return options;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ExitCodeTest,
    ::testing::Values(
        ExitCodeCase{"ScreenshotWritten",
                     [](const Folder& folder) {
                         return FewFramesWith({"--screenshot", (folder / "shot.png").string()});
                     },
                     0,
                     "Screenshot written to",
                     {},
                     [](const Folder& folder) {
                         // A PNG file starts with the byte 0x89 and then the letters PNG, hence
                         // three characters from index 1.
                         EXPECT_EQ(ReadWholeFile(folder / "shot.png").substr(1, 3), "PNG");
                     }},
        ExitCodeCase{"ScreenshotTheSystemRefuses",
                     [](const Folder&) {
                         // On Linux this is a kernel file that cannot be written, even by root,
                         // and its folder exists, so the failure is in the saving.
                         return FewFramesWith({"--screenshot", "/proc/version"});
                     },
                     1,
                     "Cannot save /proc/version",
                     {},
                     {}},
        ExitCodeCase{"ScreenshotInAMissingFolder",
                     [](const Folder& folder) {
                         return FewFramesWith(
                             {"--screenshot",
                              (folder / "missing" / "deeper" / "shot.png").string()});
                     },
                     1,
                     "no folder",
                     {},
                     [](const Folder& folder) {
                         // Checking the upper folder covers both levels, as "deeper" cannot exist
                         // without it.
                         EXPECT_FALSE(std::filesystem::exists(folder / "missing"))
                             << "a folder it was not given was made";
                     }},
        ExitCodeCase{
            "ScreenshotOverAFolder",
            [](const Folder& folder) {
                return FewFramesWith({"--screenshot", (folder / "taken").string()});
            },
            1,
            "it is a folder",
            [](const Folder& folder) { std::filesystem::create_directories(folder / "taken"); },
            {}},
        ExitCodeCase{"DayPicturesIntoAFile",
                     [](const Folder&) {
                         return FewFramesWith({"--autoplay=1", "--screenshots", "/proc/version"});
                     },
                     1,
                     "cannot use /proc/version as the folder of the pictures",
                     {},
                     {}},
        ExitCodeCase{"DayPictureThatCannotBeWritten",
                     [](const Folder& folder) {
                         // Limited by --games rather than by a frame count.
                         return std::vector<std::string>{"--autoplay=1", "--games", "1",
                                                         "--screenshots",
                                                         (folder / "days").string()};
                     },
                     1,
                     "game1-day000.png could not be written; stopping",
                     [](const Folder& folder) {
                         // A folder bearing the picture's own name blocks that one file, while
                         // "days" itself stays usable as the folder of the pictures.
                         std::filesystem::create_directories(folder / "days" / "game1-day000.png");
                     },
                     {}},
        ExitCodeCase{
            "DayPicturesWithoutABot",
            [](const Folder& folder) {
                return FewFramesWith({"--screenshots", (folder / "days").string()});
            },
            2,
            "--screenshots requires --autoplay",
            {},
            [](const Folder& folder) { EXPECT_FALSE(std::filesystem::exists(folder / "days")); }},
        ExitCodeCase{"FirstSceneAsScene",
                     [](const Folder&) {
                         return FewFramesWith({"--scene", "Init"});
                     },
                     2,
                     "--scene: the first scene Init is loaded by every run",
                     {},
                     {}},
        ExitCodeCase{"FramesPastTheirRange",
                     [](const Folder&) {
                         // Twenty nines are too large for any 64-bit integer, not just past the
                         // signed limit in the message.
                         return std::vector<std::string>{"--frames", "99999999999999999999"};
                     },
                     2,
                     "--frames: expected a whole number from 0 to 9223372036854775807",
                     {},
                     {}},
        ExitCodeCase{"NegativeFrames",
                     [](const Folder&) {
                         return std::vector<std::string>{"--frames", "-1"};
                     },
                     2,
                     "--frames: expected a whole number from 0",
                     {},
                     {}},
        ExitCodeCase{"NegativeSeed",
                     [](const Folder&) {
                         // Wrapped to 64 unsigned bits, -1 would become 18446744073709551615, a
                         // seed within the range, so the sign itself must be refused. The bot seed
                         // in the last row is one past that limit and would wrap to 0.
                         return FewFramesWith({"--seed", "-1"});
                     },
                     2,
                     "--seed: expected a whole number from 0 to 18446744073709551615",
                     {},
                     {}},
        ExitCodeCase{
            "BotSeedPastItsRange",
            [](const Folder&) { return FewFramesWith({"--autoplay=18446744073709551616"}); },
            2,
            "--autoplay: expected a whole number",
            {},
            {}}),
    [](const ::testing::TestParamInfo<ExitCodeCase>& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace tarnwick::testing
