// The linter on a data folder with one of each problem it looks for, and on missing data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentLinter.h"
#include "platform/scene/ComponentRegistry.h"
#include "shell/ComponentRegistration.h"

namespace tarnwick::lint {
namespace {

class ContentLinterTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterAllComponents(engine::ComponentRegistry::Instance()); }

    static std::vector<std::string> Lint(const std::string& folder) {
        std::vector<std::string> lines;
        for (const auto& finding : ContentLinter(folder).Run()) {
            lines.push_back(finding.ToString());
        }
        return lines;
    }
};

TEST_F(ContentLinterTest, ReportsEveryProblemWithFileAndLine) {
    const std::vector<std::string> expected = {
        "content/Format.xml:3: the game stops loading here: attribute \"capacityWarningThreshold\" "
        "of <gameSession> at byte 38: \"most\" is not a float",
        "content/Malformed.xml:3: malformed XML: Start-end tags mismatch",
        "content/Records.xml:8: game phase 1 can end but its nextPhaseId is 0: it would fall back "
        "into the tutorial",
        "content/Records.xml:13: nextPhaseId 9 names no game phase",
        "content/Records.xml:14: requirement names game phase 7, which does not exist",
        "content/Records.xml:14: requirement names story 3888, which does not exist",
        "content/Records.xml:17: stopStoryId 3999 names no story",
        "content/Records.xml:26: advisorId 2999 names no advisor",
        "content/Records.xml:26: suggestion 4002 has 1 options; it needs two",
        "content/Records.xml:31: duplicate id 4001 (first used at content/Records.xml:14)",
        "content/Records.xml:32: unknown record element <weather>",
        "scenes/Init.xml:3: no text asset at 'content/Missing' (in InitSceneRoot)",
        "scenes/Init.xml:3: the content has no advisor 2005",
        "scenes/Init.xml:3: the content has no generic dialog 5001",
        "templates/GUI/Card.xml:3: unknown component Unknown (in Card)",
    };

    EXPECT_EQ(Lint(TARNWICK_LINT_FIXTURES "/broken"), expected);
}

TEST_F(ContentLinterTest, TheGamesOwnDataIsClean) {
    EXPECT_EQ(Lint(TARNWICK_GAME_DATA), std::vector<std::string>{});
}

TEST_F(ContentLinterTest, CannotRunWithoutDataOrFirstScene) {
    EXPECT_THROW(ContentLinter(TARNWICK_LINT_FIXTURES "/absent").Run(), CannotRun);
    EXPECT_THROW(ContentLinter(TARNWICK_LINT_FIXTURES).Run(), CannotRun);
}

}  // namespace
}  // namespace tarnwick::lint
