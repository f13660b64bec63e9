// Content that loads but could not be played, run through the real executable and through
// tarnwick-lint: each case damages a copy of the game's data (most with a small fixture of
// unplayable/), and both must refuse it with the reason. The game stops at start-up with exit
// code 1 and the reason on stderr, instead of freezing on the first day that reaches the gap;
// the linter exits 1 with a "file:line: message" finding. Files nested without end are load
// errors in both, not stack overflows.

#include "GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>

namespace tarnwick::testing {
namespace {

// Runs one damaged copy of the game data through two programs and compares what each says about
// it. A case holds a function that does the damage and the texts expected; the helpers below build
// such functions from a fixture, a replacement or generated nesting, and nothing is touched until
// the test calls them. The test makes the copy, damages it, then runs the game and the linter one
// after the other on the same folder. The game's reason is looked for anywhere in its error
// output, the linter's only at the start of a finding in its standard output.
struct UnplayableCase {
    const char* name;
    std::function<void(const GameDataCopy&)> damage;
    // Found in the game's standard error.
    std::string gameReason;
    // The linter's finding: the file it names (any line) and how its message starts.
    std::string lintFile;
    // Kept apart from the game's reason because the wording around it differs: the game may add
    // the document, as in "(in the content document content/Phases)", and the linter the scene
    // object. The file named need not be the damaged one: a missing content/Stories.xml is
    // reported in scenes/Init.xml.
    std::string lintMessage;
};

// GoogleTest finds this through the argument's namespace and prints the name; without it a failing
// case would be shown as the raw bytes of the struct.
void PrintTo(const UnplayableCase& unplayable, std::ostream* out) {
    *out << unplayable.name;
}

std::string Fixture(const std::string& name) {
    // The folder comes from the build as a macro, so the test does not depend on the directory it
    // is started in.
    return ReadWholeFile(std::filesystem::path(TARNWICK_UNPLAYABLE_FIXTURES) / name);
}

std::function<void(const GameDataCopy&)> ReplaceWith(const std::string& document,
                                                     const std::string& fixture) {
    // Both names are captured by value, because the function runs long after the arguments given
    // at registration are gone. The fixture, too, is read only then.
    return
        [document, fixture](const GameDataCopy& data) { data.Write(document, Fixture(fixture)); };
}

// Adds the fixture's record at the end of the document's root element.
std::function<void(const GameDataCopy&)> AddTo(const std::string& document,
                                               const std::string& fixture) {
    return [document, fixture](const GameDataCopy& data) {
        std::string text = data.Read(document);
        // The last "</" in the text opens the root's closing tag, so the record lands just inside
        // the root, after its other children. This needs a document whose root has a closing tag
        // with no "</" after it; without any, insert throws std::out_of_range.
        text.insert(text.rfind("</"), Fixture(fixture));
        data.Write(document, text);
    };
}

std::function<void(const GameDataCopy&)> Substitute(const std::string& document,
                                                    const std::string& from,
                                                    const std::string& to) {
    return [document, from, to](const GameDataCopy& data) {
        std::string text = data.Read(document);
        // Replaces each occurrence and goes on searching behind the new text, so a `to` that
        // contains `from` is not replaced again: "a" to "aa" turns "aba" into "aabaa". `from` must
        // not be empty, since an empty string is found at every position. With no occurrence the
        // document is written back as it was.
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
        data.Write(document, text);
    };
}

// `levels` elements named `element` (with `attributes`) nested inside the root `root`.
std::string Nested(const std::string& root, const std::string& element,
                   const std::string& attributes, int levels) {
    std::string text = "<" + root + ">\n";
    for (int level = 0; level < levels; ++level) {
        text += "<" + element + attributes + ">";
    }
    // Closes as many elements as were opened: the document is well formed, and its depth is the
    // only thing wrong with it.
    for (int level = 0; level < levels; ++level) {
        text += "</" + element + ">";
    }
    return text + "</" + root + ">\n";
}

bool HasFinding(const std::string& output, const std::string& file, const std::string& message) {
    std::istringstream lines(output);
    // The dots of the file name are escaped so that they match only dots; other characters with a
    // meaning in a regex are not, so file names must do without them. The line number may be any
    // that does not start with 0.
    const std::regex place("^" + std::regex_replace(file, std::regex(R"([.])"), R"(\.)") +
                           ":[1-9][0-9]*: ");
    for (std::string line; std::getline(lines, line);) {
        std::smatch found;
        if (std::regex_search(line, found, place) &&
            line.compare(found.length(), message.size(), message) == 0) {
            return true;
        }
    }
    return false;
}

class UnplayableContentTest : public ::testing::TestWithParam<UnplayableCase> {};

TEST_P(UnplayableContentTest, StopsTheGameAtStartUpAndIsALintFinding) {
    const ScratchFolder scratch("tarnwick-unplayable");
    const GameDataCopy data(scratch.path() / "data");
    // The damage is done before either program starts, so both read the same files.
    GetParam().damage(data);

    // The frame limit makes a game that accepts the data end by itself and fail on its exit code.
    // The profile folder lies in the scratch folder as well, apart from the game data, so no
    // earlier saved game plays a part.
    ChildProcess game(TARNWICK_EXECUTABLE,
                      {"--headless", "--frames", "900", "--seed", "1", "--data",
                       data.root().string(), "--data-dir", (scratch.path() / "profile").string()},
                      scratch.path() / "game");
    const auto gameEnding = game.Wait(std::chrono::seconds(60));
    ASSERT_TRUE(gameEnding.has_value()) << "the game did not end";
    // A process ended by a signal has no exit code; this is how a crash, such as a stack overflow
    // on deep nesting, is told from a refusal.
    ASSERT_TRUE(gameEnding->exitCode.has_value())
        << "the game ended by signal " << gameEnding->signal.value_or(0);
    EXPECT_EQ(*gameEnding->exitCode, 1) << game.StandardError();
    EXPECT_NE(game.StandardError().find(GetParam().gameReason), std::string::npos)
        << "no \"" << GetParam().gameReason << "\" in:\n"
        << game.StandardError();

    // Gets only the data folder, the linter having no game to play, and writes to an output folder
    // of its own so that the game's output stays readable for the messages.
    ChildProcess lint(TARNWICK_LINT, {"--data", data.root().string()}, scratch.path() / "lint");
    const auto lintEnding = lint.Wait(std::chrono::seconds(60));
    ASSERT_TRUE(lintEnding.has_value()) << "the linter did not end";
    ASSERT_TRUE(lintEnding->exitCode.has_value())
        << "the linter ended by signal " << lintEnding->signal.value_or(0);
    // The exit code alone would also fit a finding about something else, so the next check asks
    // for the expected file and message.
    EXPECT_EQ(*lintEnding->exitCode, 1) << lint.StandardError();
    EXPECT_TRUE(HasFinding(lint.StandardOutput(), GetParam().lintFile, GetParam().lintMessage))
        << "no \"" << GetParam().lintFile << ":<line>: " << GetParam().lintMessage << "\" in:\n"
        << lint.StandardOutput();
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Content, UnplayableContentTest,
    ::testing::Values(
        UnplayableCase{"EndingPhaseNamesAnUnknownPhase",
                       ReplaceWith("content/Phases.xml", "Phases_NextPhaseUnknown.xml"),
                       "game phase 2 (FirstWave) can end, but its nextPhaseId 9 names no game "
                       "phase (in the content document content/Phases)",
                       "content/Phases.xml",
                       "game phase 2 (FirstWave) can end, but its nextPhaseId 9 names no game "
                       "phase"},
        UnplayableCase{"EndingPhaseNamesItself",
                       ReplaceWith("content/Phases.xml", "Phases_EndsIntoItself.xml"),
                       "game phase 3 (LongHaul) can end, but its nextPhaseId names the phase "
                       "itself (in the content document content/Phases)",
                       "content/Phases.xml",
                       "game phase 3 (LongHaul) can end, but its nextPhaseId names the phase "
                       "itself"},
        UnplayableCase{"OnlyATutorialPhase",
                       ReplaceWith("content/Phases.xml", "Phases_TutorialOnly.xml"),
                       "the content has no game phase 1: every game after the tutorial starts "
                       "there",
                       "scenes/Init.xml",
                       "the content has no game phase 1: every game after the tutorial starts "
                       "there"},
        UnplayableCase{"NoSessionRecord", ReplaceWith("content/Session.xml", "Session_None.xml"),
                       "the content has no gameSession record: a game takes its starting values "
                       "from it",
                       "scenes/Init.xml",
                       "the content has no gameSession record: a game takes its starting values "
                       "from it"},
        UnplayableCase{"SuggestionWithoutOptions",
                       AddTo("content/Suggestions.xml", "Suggestion_WithoutOptions.xml"),
                       "suggestion 4999 has 0 options; the suggestion screen needs 2 (in the "
                       "content document content/Suggestions)",
                       "content/Suggestions.xml",
                       "suggestion 4999 has 0 options; the suggestion screen needs 2"},
        UnplayableCase{
            "EverySuggestionOfAnAdvisorNamesAnUnknownAdvisor",
            Substitute("content/Suggestions.xml", "advisorId=\"2005\"", "advisorId=\"2050\""),
            "game phase 1 (Outbreak) can offer advisor 2005, but no suggestion of that "
            "advisor allows this phase (in the content document content/Phases)",
            "content/Phases.xml",
            "game phase 1 (Outbreak) can offer advisor 2005, but no suggestion of that "
            "advisor allows this phase"},
        UnplayableCase{"MissingDocument",
                       [](const GameDataCopy& data) { data.Remove("content/Stories.xml"); },
                       "Start-up failed: scenes/Init.xml:10: no text asset at 'content/Stories'",
                       "scenes/Init.xml",
                       "no text asset at 'content/Stories' (in InitSceneRoot > DataModelManager)"},
        UnplayableCase{"EmptyDocument",
                       [](const GameDataCopy& data) { data.Write("content/Stories.xml", ""); },
                       "the content document content/Stories is empty", "content/Stories.xml",
                       "the game stops loading here: the content document content/Stories is "
                       "empty"},
        UnplayableCase{"FolderForADocument",
                       [](const GameDataCopy& data) {
                           // The file has to go first: a directory cannot be created where a file
                           // of that name stands. The path then exists but holds no text, and both
                           // programs are expected to report it just like the missing document
                           // above.
                           data.Remove("content/Stories.xml");
                           std::filesystem::create_directory(data.root() / "content/Stories.xml");
                       },
                       "Start-up failed: scenes/Init.xml:10: no text asset at 'content/Stories'",
                       "scenes/Init.xml",
                       "no text asset at 'content/Stories' (in InitSceneRoot > DataModelManager)"},
        UnplayableCase{"DocumentNestedWithoutEnd",
                       [](const GameDataCopy& data) {
                           // 100000 levels go far beyond the limit of 256, deep enough to tell a
                           // reader that counts levels from one that merely recurses until the
                           // stack ends.
                           data.Write("content/Stories.xml",
                                      Nested("content", "group", "", 100000));
                       },
                       "content XML nests elements more than 256 levels deep: <group> at byte",
                       "content/Stories.xml",
                       "content XML nests elements more than 256 levels deep: <group> at byte"},
        UnplayableCase{"SceneNestedWithoutEnd",
                       [](const GameDataCopy& data) {
                           data.Write("scenes/Menu.xml",
                                      Nested("scene", "object", " name=\"O\"", 100000));
                       },
                       "scene Menu did not load: scenes/Menu.xml:2: elements nest more than 256 "
                       "levels deep",
                       "scenes/Menu.xml", "elements nest more than 256 levels deep"}),
    [](const ::testing::TestParamInfo<UnplayableCase>& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace tarnwick::testing
