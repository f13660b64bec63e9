// The linter on a data folder with one of each problem it looks for, and on missing data.

#include "ContentLinter.h"
#include "platform/scene/ComponentRegistry.h"
#include "shell/ComponentRegistration.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tarnwick::lint {
namespace {

// The tests run ContentLinter on whole data folders and compare its findings as text, in the order
// Run gives them. One extra, missing, moved or reworded finding is enough to fail a test.
class ContentLinterTest : public ::testing::Test {
protected:
    // The linter reports component names it does not know, like the one in the broken folder's
    // Card.xml, so the game's own components are registered before it runs. The registry is a
    // single shared instance: when several tests run in one process, this registers into it again
    // before each of them.
    void SetUp() override { RegisterAllComponents(engine::ComponentRegistry::Instance()); }

    // Turns each finding into its one-line text, "file:line: message", so that a failed comparison
    // prints something readable. The linter itself is gone once this returns; a test that asks it
    // something after the run, such as the number of skipped fields, has to keep its own.
    static std::vector<std::string> Lint(const std::string& folder) {
        std::vector<std::string> lines;
        for (const auto& finding : ContentLinter(folder).Run()) {
            lines.push_back(finding.ToString());
        }
        return lines;
    }
};

// Runs the linter on the "broken" folder and expects the complete list of findings, so adding a
// fault to that folder means adding its line here, and moving a record means changing the line
// numbers.
TEST_F(ContentLinterTest, ReportsEveryProblemWithFileAndLine) {
    const std::vector<std::string> expected = {
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): long messages are split over lines
        "content/Format.xml:3: the game stops loading here: attribute \"capacityWarningThreshold\" "
        "of <gameSession> at byte 38: \"most\" is not a float (in the content document "
        "content/Format)",
        "content/Malformed.xml:3: content XML is not well-formed: Start-end tags mismatch at byte "
        "36 "
        "(line 3, column 3)",
        "content/Records.xml:5: name \"D\" is not in the localization table",
        "content/Records.xml:7: game phase 0 can offer advisor 2001, but no "
        "suggestion of that advisor allows this phase",
        "content/Records.xml:7: game phase 0 can offer advisor 2002, but no "
        "suggestion of that advisor allows this phase",
        "content/Records.xml:7: game phase 0 can offer advisor 2003, but no "
        "suggestion of that advisor allows this phase",
        "content/Records.xml:7: game phase 0 can offer advisor 2004, but no "
        "suggestion of that advisor allows this phase",
        "content/Records.xml:8: game phase 1 can end, but its nextPhaseId is 0: it would fall back "
        "into the tutorial",
        "content/Records.xml:8: game phase 1 can offer advisor 2001, but no "
        "suggestion of that advisor allows this phase",
        "content/Records.xml:8: game phase 1 can offer advisor 2002, but no "
        "suggestion of that advisor allows this phase",
        "content/Records.xml:8: game phase 1 can offer advisor 2003, but no "
        "suggestion of that advisor allows this phase",
        "content/Records.xml:8: game phase 1 can offer advisor 2004, but no "
        "suggestion of that advisor allows this phase",
        "content/Records.xml:13: game phase 2 can offer advisor 2001, but no "
        "suggestion of that advisor allows this phase",
        "content/Records.xml:13: game phase 2 can offer advisor 2002, but no "
        "suggestion of that advisor allows this phase",
        "content/Records.xml:13: game phase 2 can offer advisor 2003, but no "
        "suggestion of that advisor allows this phase",
        "content/Records.xml:13: game phase 2 can offer advisor 2004, but no "
        "suggestion of that advisor allows this phase",
        "content/Records.xml:13: nextPhaseId 9 names no game phase",
        "content/Records.xml:14: requirement names game phase 7, which does not exist",
        "content/Records.xml:14: requirement names story 3888, which does not exist",
        "content/Records.xml:17: option B is dominated by option A: worse on money, better on "
        "nothing",
        "content/Records.xml:17: stopStoryId 3999 names no story",
        "content/Records.xml:26: advisorId 2999 names no advisor",
        "content/Records.xml:26: suggestion 4002 has 1 option; the suggestion screen needs 2",
        "content/Records.xml:31: phase2FinalDay 20 comes before phase1FinalDay 30",
        "content/Records.xml:32: a second projection record: the game reads only the first",
        "content/Records.xml:33: duplicate id 4001 (first used at content/Records.xml:14)",
        "content/Records.xml:34: unknown record element <weather>",
        "localization/Localization.txt:1: the header names language English twice",
        "localization/Localization.txt:1: the table has no entry for ids the game names: OkText, "
        "YesText, NoText, PrivacyTitle, PrivacyText, PrivacyText_Upload, ButtonPrivacyPolicy, "
        "ButtonAnalyticsOpOut, "
        "Tutorial_NextDay_Text, Notice_SaveFailed, Notice_ProfileRestored, Notice_ProfileReset, "
        "Tile_PublicOpinion, Tile_Money, Tile_Growth, Tile_Capacity, Tile_Vaccine, Tile_Patients",
        "localization/Localization.txt:3: entry B has no Spanish text",
        "localization/Localization.txt:4: empty line",
        "localization/Localization.txt:5: entry Lonely has only an id: it needs a second column",
        "localization/Localization.txt:6: entry C has 4 texts for 3 languages",
        "localization/Localization.txt:7: duplicate id A (first at "
        "localization/Localization.txt:2)",
        "localization/Localization.txt:8: an entry without an id",
        "localization/Localization.txt:10: empty line after the last entry (the table ends with a "
        "line break)",
        "scenes/Init.xml:3: no text asset at 'content/Missing' (in InitSceneRoot)",
        "scenes/Init.xml:3: the content has no advisor 2005",
        "scenes/Init.xml:3: the content has no gameSession record: a game takes its starting "
        "values from it",
        "scenes/Init.xml:3: the content has no generic dialog 5001",
        "templates/GUI/Card.xml:3: unknown component Unknown (in Card)",
        "templates/GUI/Card.xml:6: localizationId \"Card_Title\" is not in the localization table",
    };

    // The macro is a string literal, so the compiler joins it with "/broken" into one path; it
    // could not be a variable.
    EXPECT_EQ(Lint(TARNWICK_LINT_FIXTURES "/broken"), expected);
}

// This folder keeps its table in text/Words.txt. The findings carry that path and not
// localization/Localization.txt, which shows that the linter followed the name given in the data
// instead of a fixed one.
TEST_F(ContentLinterTest, ReadsTheTableTheFirstScenesLocalizationManagerNames) {
    std::vector<std::string> localization;
    for (const std::string& finding : Lint(TARNWICK_LINT_FIXTURES "/named")) {
        // A search that may start only at position 0 is a prefix test: "scenes/Init.xml:3: ..."
        // gives 0 and is dropped, while "text/Words.txt:1: ..." gives npos and is kept.
        if (finding.rfind("scenes/", 0) != 0) {  // the missing records of this small content
            localization.push_back(finding);
        }
    }
    // The ids the game names are the same list as in the broken folder's finding, joined into one
    // message. When the game starts or stops naming an id, both expectations change together.
    const std::vector<std::string> expected = {
        "content/Languages.xml:3: language German has no column in text/Words.txt",
        "text/Words.txt:1: the table has no entry for ids the game names: OkText, YesText, NoText, "
        "PrivacyTitle, PrivacyText, PrivacyText_Upload, ButtonPrivacyPolicy, ButtonAnalyticsOpOut, "
        "Tutorial_NextDay_Text, Notice_SaveFailed, Notice_ProfileRestored, Notice_ProfileReset, "
        "Tile_PublicOpinion, Tile_Money, Tile_Growth, Tile_Capacity, Tile_Vaccine, Tile_Patients",
    };
    EXPECT_EQ(localization, expected);
}

// The fixture "checks" is clean but for one fault of each kind: a missing sprite and clip in the
// content and in scene and template fields, a language's font family without its files, advisors
// a phase offers without a suggestion it allows, and texts too long for their fields (a
// parameter's name measured in the tile at the cell size of the grid that holds it; a header that
// fits in landscape and not in portrait, where the Banner that fits in neither is told once). Its
// texts are laid out in the game's own fonts.
TEST_F(ContentLinterTest, ReportsMissingAssetsUncoveredAdvisorsAndTextsThatDoNotFit) {
    // The test works on a copy because it adds a fonts link, which must not end up in the fixture
    // folder itself. The process id keeps test processes running at the same time apart.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tarnwick-lint-checks-" + std::to_string(::getpid()));
    // A folder left behind under the same name would make the next steps throw: copy refuses to
    // overwrite a file without being told to, and a link cannot be created where one already
    // exists.
    std::filesystem::remove_all(folder);
    std::filesystem::copy(TARNWICK_LINT_FIXTURES "/checks", folder,
                          std::filesystem::copy_options::recursive);
    // Linking avoids copying the fonts. A relative link target would be resolved from the
    // temporary folder and not from the working directory, so TARNWICK_GAME_DATA has to be an
    // absolute path.
    std::filesystem::create_directory_symlink(TARNWICK_GAME_DATA "/fonts", folder / "fonts");

    // The line counts come from laying out the texts in the linked fonts, so a change to those
    // fonts can alter them. In the first text finding, 4 lines are needed where a 280x100 field at
    // size 30 holds 2. A fault seen in one orientation only says so, as Header's "in portrait"
    // does; Banner's has no such ending. A phase with a name shows it in brackets, as phase 1 does
    // and phase 0 does not.
    const std::vector<std::string> expected = {
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): long messages are split over lines
        "content/Records.xml:3: fontFamily: font family 'fonts/Missing' does not resolve: no "
        "fonts/Missing-Regular.ttf or fonts/Missing-Bold.ttf",
        "content/Records.xml:4: iconSprite: sprite 'sprites/advisors/missing' does not resolve: "
        "no sprites/advisors/missing@1x.png or @2x.png",
        "content/Records.xml:8: \"Advisor_LongName\" in Spanish does not fit "
        "GUI/AdvisorEntry:Card/Face/Name: 4 lines where 2 fit (280x100 at size 30)",
        "content/Records.xml:10: game phase 0 can offer advisor 2004, but "
        "no suggestion of that advisor allows this phase",
        "content/Records.xml:10: musicAudioClip: audio clip 'audio/music/missing' does not "
        "resolve: no audio/music/missing.ogg or .wav",
        "content/Records.xml:11: game phase 1 (Outbreak) can offer advisor 2003, but no suggestion "
        "of that advisor allows this phase",
        "content/Records.xml:11: game phase 1 (Outbreak) can offer advisor 2006, but no suggestion "
        "of that advisor allows this phase",
        "scenes/Main.xml:9: \"Banner_Text\" in English does not fit "
        "MainSceneRoot/UIMainCanvas/Banner: 5 lines where 1 fit (200x60 at size 40)",
        "scenes/Main.xml:10: AudioSource.clip: audio clip 'audio/sfx/missing' does not resolve: "
        "no audio/sfx/missing.ogg or .wav",
        "scenes/Main.xml:16: \"Banner_Text\" in English does not fit "
        "MainSceneRoot/UIMainCanvas/Header in portrait: 5 lines where 1 fit (200x60 at size 40)",
        "templates/GUI/AdvisorEntry.xml:6: Image.sprite: sprite 'sprites/cards/missing' does not "
        "resolve: no sprites/cards/missing@1x.png or @2x.png",
        "templates/GUI/OptionParameterEntry.xml:1: \"Tile_Vaccine\" in Spanish does not fit "
        "GUI/OptionParameterEntry:Label in GUI/NextDayEntry: a word or line is wider than the "
        "field (180x34 at size 28)",
    };
    // The linter is a named object here, unlike in Lint, because the number of skipped fields is
    // read from it after the run.
    ContentLinter linter(folder);
    std::vector<std::string> found;
    for (const auto& finding : linter.Run()) {
        found.push_back(finding.ToString());
    }
    // The copy is removed before the comparisons, so it goes even when they fail. remove_all
    // deletes a symbolic link and not what it points to, so the game's fonts stay.
    std::filesystem::remove_all(folder);
    EXPECT_EQ(found, expected);
    EXPECT_EQ(linter.skippedTextFields(), 1);  // the cell a grid sizes
}

// Runs over the data the game ships, so a content mistake fails here with the linter's own lines
// as the message. Comparing with an empty list, instead of only asking whether there are findings,
// is what prints them.
TEST_F(ContentLinterTest, TheGamesOwnDataIsClean) {
    EXPECT_EQ(Lint(TARNWICK_GAME_DATA), std::vector<std::string>{});
}

// A folder that cannot be linted at all is an exception and not a finding. The first path does not
// exist; the second is the parent of the fixture folders, which exists but has no first scene of
// its own. Construction and Run are in one expression, so the test accepts the exception from
// either.
TEST_F(ContentLinterTest, CannotRunWithoutDataOrFirstScene) {
    EXPECT_THROW(ContentLinter(TARNWICK_LINT_FIXTURES "/absent").Run(), CannotRun);
    EXPECT_THROW(ContentLinter(TARNWICK_LINT_FIXTURES).Run(), CannotRun);
}

}  // namespace
}  // namespace tarnwick::lint
