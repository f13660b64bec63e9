// The layer check on small trees written for each case: an upward include spelled each way the
// compiler takes one, src/ reaching into the folders on top, folders and files outside the
// layers, exceptions that allow, go stale or are written wrongly, and a clean tree that uses
// every kind of include that is allowed. Then the executable's exit codes.

#include "AllowedIncludes.h"
#include "LayerCheck.h"
#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace tarnwick::layers {
namespace {

using testing::ScratchFolder;
using Files = std::map<std::string, std::string>;

// The ending of each error about a file or folder outside the layers. It spells out the whole
// order, lowest layer first, so a layer added, renamed or moved has to be changed here too.
const std::string LAYERS =
    " (the layers are platform -> foundation -> content -> services -> simulation -> player -> "
    "cookbook -> screens -> shell -> app)";

// Writes a small source tree from a map of relative path to file text. The root is created first,
// so that an empty map still leaves an existing, empty folder: the NoSrc case needs this to be
// told about the lacking src/ and not about a root that is not there.
void WriteTree(const std::filesystem::path& root, const Files& files) {
    std::filesystem::create_directories(root);
    for (const auto& [path, text] : files) {
        std::filesystem::create_directories((root / path).parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before the check reads the tree.
        std::ofstream(root / path) << text;
    }
}

// One tree with the list of exceptions and the report expected for it. The cases below fill the
// fields by position, so a new field belongs at the end, or every case has to change.
struct LayerCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    Files files;
    std::string allowedList;
    // The report: the upward includes and the errors, then the counts per pair and the total.
    std::vector<std::string> found;
    // One line for each pair of layers with an upward include, then the total. Pairs follow the
    // order of the layers and not the alphabet: "shell -> tools" comes before "shell -> tests".
    std::vector<std::string> counts;
    // True only when every upward include is allowed and there is no other error. Three includes
    // with two allowed fail, and so does one allowed include whose exception is listed twice.
    bool passed;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// LayerCase. Without it, a failure would print the struct as raw bytes.
void PrintTo(const LayerCase& layerCase, std::ostream* out) {
    *out << layerCase.name;
}

class LayerCheckTest : public ::testing::TestWithParam<LayerCase> {};

// Writes the case's tree, runs the check within this process and compares the full report, so both
// the wording and the order of the lines are held fixed.
TEST_P(LayerCheckTest, ReportsEveryIncludeThatRunsUpTheOrder) {
    const ScratchFolder scratch("tarnwick-layers");
    WriteTree(scratch.path(), GetParam().files);

    // "allowed.txt" is only the name that messages about the list begin with, as in
    // "allowed.txt:1: stale exception"; no such file is written in this test.
    const auto report = LayerCheck(scratch.path())
                            .Run(AllowedIncludes::Parse(GetParam().allowedList, "allowed.txt"));

    // The report puts the counts after the includes and errors, so the two expected lists are
    // joined in that order.
    std::vector<std::string> expected = GetParam().found;
    expected.insert(expected.end(), GetParam().counts.begin(), GetParam().counts.end());
    EXPECT_EQ(report.Lines(), expected);
    EXPECT_EQ(report.Passed(), GetParam().passed);
}

// Most headers included here are never written to the tree: an upward include is recognised from
// its path, as "../../tools/sim/Bot.h" shows. In Clean, the include in a line comment, the one in
// CMakeLists.txt and those made by tests/ must raise nothing, and simulation may include content
// and foundation because they lie below it. StaleException also lists a downward include, which
// needs no exception and so counts as stale. OutsideTheLayers reports a folder that is not a layer
// once and does not count its includes, hence "0 upward includes".
INSTANTIATE_TEST_SUITE_P(
    Trees, LayerCheckTest,
    ::testing::Values(
        LayerCase{
            "Clean",
            {{"src/platform/ui/Button.cpp",
              "#include \"Button.h\"\n#include \"platform/render/Texture.h\"\n"
              "#include \"../render/Sprite.h\"\n#include <SDL.h>\n#include <vector>\n"},
             {"src/platform/ui/Button.h", "#pragma once\n"},
             {"src/foundation/Timer.h", "#include \"platform/time/Clock.h\"\n"},
             {"src/simulation/Day.cpp",
              "// #include \"screens/Hud.h\" is what the port replaced\n"
              "#include \"content/XmlModel.h\"\n#include <foundation/Timer.h>\n"},
             {"src/shell/GameManager.cpp", "#include \"screens/Hud.h\"\n"},
             {"src/app/main.cpp", "#include \"shell/GameManager.h\"\n#include \"version.h\"\n"},
             {"src/CMakeLists.txt", "# include \"anything\" in a comment\n"},
             {"tests/shell/GameManagerTest.cpp",
              "#include \"shell/GameManager.h\"\n#include \"../../src/app/main.cpp\"\n"}},
            "# nothing is allowed\n\n",
            {},
            {"0 upward includes, 0 allowed, 0 other errors"},
            true},
        LayerCase{"QuotedUpward",
                  {{"src/simulation/Day.cpp", "#include \"Day.h\"\n#include \"screens/Hud.h\"\n"},
                   {"src/simulation/Day.h", "#pragma once\n"},
                   {"src/content/Rule.cpp", "#include \"simulation/Day.h\"\n"}},
                  "",
                  {"src/content/Rule.cpp:1: content includes simulation: \"simulation/Day.h\"",
                   "src/simulation/Day.cpp:2: simulation includes screens: \"screens/Hud.h\""},
                  {"content -> simulation: 1 (0 allowed)", "simulation -> screens: 1 (0 allowed)",
                   "2 upward includes, 0 allowed, 0 other errors"},
                  false},
        LayerCase{
            "AngledUpward",
            {{"src/services/Texts.h", "#pragma once\n  #  include <player/Settings.h>\n"}},
            "",
            {"src/services/Texts.h:2: services includes player: <player/Settings.h>"},
            {"services -> player: 1 (0 allowed)", "1 upward include, 0 allowed, 0 other errors"},
            false},
        LayerCase{
            "RelativeUpward",
            {{"src/screens/hud/Panel.cpp",
              "#include \"../Chart.h\"\n#include \"../../shell/Menu.h\"\n"},
             {"src/shell/Menu.h", "#pragma once\n"}},
            "",
            {"src/screens/hud/Panel.cpp:2: screens includes shell: \"../../shell/Menu.h\""},
            {"screens -> shell: 1 (0 allowed)", "1 upward include, 0 allowed, 0 other errors"},
            false},
        LayerCase{"SrcIncludesTheFoldersOnTop",
                  {{"src/shell/Probe.cpp",
                    "#include \"support/Child.h\"\n#include \"../../tools/sim/Bot.h\"\n"
                    "#include \"tests/support/Child.h\"\n"},
                   {"tests/support/Child.h", "#pragma once\n"}},
                  "",
                  {"src/shell/Probe.cpp:1: shell includes tests: \"support/Child.h\"",
                   "src/shell/Probe.cpp:2: shell includes tools: \"../../tools/sim/Bot.h\"",
                   "src/shell/Probe.cpp:3: shell includes tests: \"tests/support/Child.h\""},
                  {"shell -> tools: 1 (0 allowed)", "shell -> tests: 2 (0 allowed)",
                   "3 upward includes, 0 allowed, 0 other errors"},
                  false},
        LayerCase{"OutsideTheLayers",
                  {{"src/misc/Helper.h", "#include \"shell/GameManager.h\"\n"},
                   {"src/tests/Helper.h", "#pragma once\n"},
                   {"src/Stray.cpp", "#include \"shell/GameManager.h\"\n"}},
                  "",
                  {"src/Stray.cpp: a source file outside every layer" + LAYERS,
                   "src/misc: a folder of src/ that is not a layer" + LAYERS,
                   "src/tests: a folder of src/ that is not a layer" + LAYERS},
                  {"0 upward includes, 0 allowed, 3 other errors"},
                  false},
        LayerCase{"AllowedException",
                  {{"src/content/Rule.cpp",
                    "#include \"simulation/Day.h\"\n#include <simulation/Phase.h>\n"
                    "#include \"simulation/Day.h\"\n"}},
                  "# content -> simulation\n"
                  "src/content/Rule.cpp: \"simulation/Day.h\"  # reads the day\n",
                  {"src/content/Rule.cpp:1: content includes simulation: \"simulation/Day.h\" "
                   "(allowed)",
                   "src/content/Rule.cpp:2: content includes simulation: <simulation/Phase.h>",
                   "src/content/Rule.cpp:3: content includes simulation: \"simulation/Day.h\" "
                   "(allowed)"},
                  {"content -> simulation: 3 (2 allowed)",
                   "3 upward includes, 2 allowed, 0 other errors"},
                  false},
        LayerCase{"StaleException",
                  {{"src/content/Rule.cpp", "#include \"foundation/Timer.h\"\n"}},
                  "src/content/Rule.cpp: \"simulation/Day.h\"  # reads the day\n"
                  "src/content/Rule.cpp: \"foundation/Timer.h\"  # a downward one\n"
                  "src/content/Gone.cpp: <shell/Gone.h>  # a file that went\n",
                  {"allowed.txt:1: stale exception: src/content/Rule.cpp has no upward include "
                   "\"simulation/Day.h\"; delete this line",
                   "allowed.txt:2: stale exception: src/content/Rule.cpp has no upward include "
                   "\"foundation/Timer.h\"; delete this line",
                   "allowed.txt:3: stale exception: src/content/Gone.cpp has no upward include "
                   "<shell/Gone.h>; delete this line"},
                  {"0 upward includes, 0 allowed, 3 other errors"},
                  false},
        LayerCase{
            "ExceptionListedTwice",
            {{"src/content/Rule.cpp", "#include \"simulation/Day.h\"\n"}},
            "src/content/Rule.cpp: \"simulation/Day.h\"  # reads the day\n"
            "src/content/Rule.cpp: \"simulation/Day.h\"  # once more\n",
            {"src/content/Rule.cpp:1: content includes simulation: \"simulation/Day.h\" "
             "(allowed)",
             "allowed.txt:2: src/content/Rule.cpp: \"simulation/Day.h\" is listed twice "
             "(first at line 1)"},
            {"content -> simulation: 1 (1 allowed)", "1 upward include, 1 allowed, 1 other error"},
            false},
        LayerCase{
            "MalformedException",
            {{"src/content/Rule.cpp", "#include \"simulation/Day.h\"\n"}},
            "src/content/Rule.cpp: \"simulation/Day.h\"\n"
            "src/content/Rule.cpp: \"simulation/Day.h\"  #\n"
            "src/content/Rule.cpp simulation/Day.h  # no colon, no quotes\n",
            {"src/content/Rule.cpp:1: content includes simulation: \"simulation/Day.h\"",
             "allowed.txt:1: src/content/Rule.cpp: \"simulation/Day.h\" gives no reason: "
             "add one after \"#\"",
             "allowed.txt:2: src/content/Rule.cpp: \"simulation/Day.h\" gives no reason: "
             "add one after \"#\"",
             "allowed.txt:3: expected \"file: include  # why\", found "
             "\"src/content/Rule.cpp simulation/Day.h  # no colon, no quotes\""},
            {"content -> simulation: 1 (0 allowed)", "1 upward include, 0 allowed, 3 other errors"},
            false}),
    [](const ::testing::TestParamInfo<LayerCase>& param) { return std::string(param.param.name); });

// A case for the built executable, where only the exit code and a piece of the output are checked;
// the full report is covered by the cases above.
struct ExitCase {
    const char* name;
    // The tree to check. A list of exceptions, when the case has one, is written with it as
    // allowed.txt in the root.
    Files files;
    // Whether --allowed is passed. It does not say that the file exists: NoList passes the option
    // without writing the file, to reach the error for an unreadable list.
    bool withList;
    // 0 when the layers hold, 1 when the check ran and found something, 2 when it could not run,
    // for lack of the list or of src/.
    int exitCode;
    // Any part of what the executable prints, searched for and not compared as a whole.
    std::string message;
};

// Prints a case by its name in failures, as the overload for LayerCase does.
void PrintTo(const ExitCase& exitCase, std::ostream* out) {
    *out << exitCase.name;
}

class LayerCheckExitTest : public ::testing::TestWithParam<ExitCase> {};

// Runs the real program on a written tree, which covers what the tests above leave out: its
// arguments, reading the list from a file, and its exit code.
TEST_P(LayerCheckExitTest, ExitCodeSaysWhetherTheLayersHold) {
    const ScratchFolder scratch("tarnwick-layers-exit");
    // The tree gets a subfolder of its own so that the path given to ChildProcess for output lies
    // beside it and never inside the tree being checked.
    const auto root = scratch.path() / "tree";
    WriteTree(root, GetParam().files);
    std::vector<std::string> arguments{root.string()};
    if (GetParam().withList) {
        arguments.insert(arguments.end(), {"--allowed", (root / "allowed.txt").string()});
    }

    testing::ChildProcess check(TARNWICK_LAYERS, arguments, scratch.path() / "output");
    // The limit keeps a check that hangs from blocking the whole run; it is far more than trees of
    // one or two files need.
    const auto ending = check.Wait(std::chrono::seconds(60));

    // Both the ending and its exit code are optional, so this has to stop the test before the next
    // line reads them.
    ASSERT_TRUE(ending.has_value() && ending->exitCode.has_value()) << "the check did not end";
    EXPECT_EQ(*ending->exitCode, GetParam().exitCode) << check.StandardError();
    // The two streams are joined because a case does not say on which one its message appears.
    const std::string output = check.StandardOutput() + check.StandardError();
    EXPECT_NE(output.find(GetParam().message), std::string::npos)
        << "no \"" << GetParam().message << "\" in:\n"
        << output;
}

// The trees are as small as each exit code allows. AllowedByTheList is the case that shows an
// upward include passing once it is excepted: the same include without a list gives 1 in
// UpwardInclude. A stale entry alone also gives 1, even though its tree has no include at all. The
// executable's failure line, "1 upward include not allowed, 0 other errors", is worded differently
// from the total in the report, so the two expectations are not interchangeable.
INSTANTIATE_TEST_SUITE_P(
    Trees, LayerCheckExitTest,
    ::testing::Values(
        ExitCase{"Clean",
                 {{"src/shell/A.cpp", "#include \"screens/B.h\"\n"}},
                 false,
                 0,
                 "0 upward includes"},
        ExitCase{"AllowedByTheList",
                 {{"src/screens/B.cpp", "#include \"shell/A.h\"\n"},
                  {"allowed.txt", "src/screens/B.cpp: \"shell/A.h\"  # for now\n"}},
                 true,
                 0,
                 "src/screens/B.cpp:1: screens includes shell: \"shell/A.h\" (allowed)"},
        ExitCase{"UpwardInclude",
                 {{"src/screens/B.cpp", "#include \"shell/A.h\"\n"}},
                 false,
                 1,
                 "1 upward include not allowed, 0 other errors"},
        ExitCase{"StaleListNamedRelativeToTheRoot",
                 {{"src/screens/B.cpp", "\n"},
                  {"allowed.txt", "src/screens/B.cpp: \"shell/A.h\"  # for now\n"}},
                 true,
                 1,
                 "allowed.txt:1: stale exception"},
        ExitCase{"NoList", {{"src/screens/B.cpp", "\n"}}, true, 2, "cannot read the list"},
        ExitCase{"NoSrc", {}, false, 2, "has no src/ folder"}),
    [](const ::testing::TestParamInfo<ExitCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tarnwick::layers
