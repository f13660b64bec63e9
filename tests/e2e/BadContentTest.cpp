// Damaged game data, run through the real executable: a broken content document stops the game at
// start-up with a message naming the document and exit code 1, and a broken scene stops it in the
// same way when the scene is due; a missing sprite, a missing clip and a text id missing from the
// localization table are named in the log while the game goes on to its menu and ends normally.
// None of them crashes the process.

#include "GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tarnwick::testing {
namespace {

struct BadContentCase {
    const char* name;
    std::function<void(const GameDataCopy&)> damage;
    int exitCode;
    std::vector<std::string> messages;
};

void PrintTo(const BadContentCase& badCase, std::ostream* out) {
    *out << badCase.name;
}

std::string WithoutLineStarting(const std::string& text, const std::string& start) {
    std::string kept;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        end = end == std::string::npos ? text.size() : end + 1;
        if (text.compare(from, start.size(), start) != 0) {
            kept.append(text, from, end - from);
        }
        from = end;
    }
    return kept;
}

class BadContentTest : public ::testing::TestWithParam<BadContentCase> {};

TEST_P(BadContentTest, IsNamedAndNeverCrashesTheGame) {
    const ScratchFolder scratch("tarnwick-bad-content");
    const GameDataCopy data(scratch.path() / "data");
    GetParam().damage(data);

    // Fifteen seconds of game time: past the logo, into the menu.
    ChildProcess game(TARNWICK_EXECUTABLE,
                      {"--headless", "--frames", "900", "--seed", "1", "--data",
                       data.root().string(), "--data-dir", (scratch.path() / "profile").string()},
                      scratch.path() / "output");
    const auto ending = game.Wait(std::chrono::seconds(60));

    ASSERT_TRUE(ending.has_value()) << "the game did not end";
    ASSERT_TRUE(ending->exitCode.has_value())
        << "ended by signal " << ending->signal.value_or(0) << ": " << game.StandardError();
    EXPECT_EQ(*ending->exitCode, GetParam().exitCode) << game.StandardError();
    for (const std::string& message : GetParam().messages) {
        EXPECT_NE(game.StandardError().find(message), std::string::npos)
            << "no \"" << message << "\" in:\n"
            << game.StandardError();
    }
    if (GetParam().exitCode == 0) {
        EXPECT_EQ(game.StandardError().find("[error]"), std::string::npos) << game.StandardError();
    }
}

INSTANTIATE_TEST_SUITE_P(
    DamagedData, BadContentTest,
    ::testing::Values(
        BadContentCase{"BrokenDocument",
                       [](const GameDataCopy& data) {
                           const std::string whole = data.Read("content/Suggestions.xml");
                           data.Write("content/Suggestions.xml", whole.substr(0, whole.size() / 2));
                       },
                       1,
                       {"Start-up failed: the game's content did not load: content XML is not "
                        "well-formed",
                        "(in the content document content/Suggestions)"}},
        BadContentCase{"BrokenScene",
                       [](const GameDataCopy& data) {
                           const std::string whole = data.Read("scenes/Menu.xml");
                           data.Write("scenes/Menu.xml", whole.substr(0, whole.size() / 2));
                       },
                       1,
                       {"ScenesFlowManager - scene Menu did not load: scenes/Menu.xml:",
                        "malformed XML", "; the game stops"}},
        BadContentCase{"MissingSprite",
                       [](const GameDataCopy& data) {
                           data.Remove("sprites/ui/logo@1x.png");
                           data.Remove("sprites/ui/logo@2x.png");
                       },
                       0,
                       {"scenes/Logo.xml:20: no sprite at 'sprites/ui/logo'", "Scene Menu loaded",
                        "stopped after 900 frames"}},
        BadContentCase{"MissingClip",
                       [](const GameDataCopy& data) { data.Remove("audio/music/menu.ogg"); },
                       0,
                       {"scenes/Menu.xml:15: no audio clip at 'audio/music/menu'",
                        "Scene Menu loaded", "stopped after 900 frames"}},
        BadContentCase{"MissingLocalizationId",
                       [](const GameDataCopy& data) {
                           const std::string table = "localization/Localization.txt";
                           data.Write(table, WithoutLineStarting(data.Read(table), "Menu_Play\t"));
                       },
                       0,
                       {"no text for the id Menu_Play: the id is shown instead",
                        "Scene Menu loaded", "stopped after 900 frames"}}),
    [](const ::testing::TestParamInfo<BadContentCase>& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace tarnwick::testing
