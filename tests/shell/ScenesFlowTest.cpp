// The scene flow on the game's own scenes: a game in progress goes from the logo straight to the
// main scene, whatever save format it was stored in, a profile without one heads for the menu, a
// closed game leaves the main scene for the menu behind the loading panel, the player's screen
// counts as up only while the menu or the game is uncovered; and the loading panel's callbacks.

#include "content/AdvisorXmlModel.h"
#include "platform/log/LogCapture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "player/EExactEffects.h"
#include "player/JsonGameSerializer.h"
#include "player/SaveTestSupport.h"
#include "shell/ComponentRegistration.h"
#include "shell/GameManager.h"
#include "shell/InitScene.h"
#include "shell/LoadingPanel.h"
#include "shell/MainScene.h"
#include "shell/ScenesFlowManager.h"
#include "simulation/DailyChallenge.h"
#include "simulation/GameSession.h"
#include "simulation/IScenesFlow.h"
#include "support/EngineFixture.h"
#include "support/TestDataFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

// Runs the engine frame by frame over the game's own scenes and checks which scenes are loaded,
// which state the flow and the loading panel are in, and what ends up in the save folder. A test
// that needs a stored game writes it to the data folder first, then loads Init and steps frames
// until a condition holds or the frame limit is reached. The save format suite builds on the same
// fixture, sending stored files through that start and comparing both the resumed game and the
// file saved after it. The loading panel suite switches the flow off and drives the panel by hand.
class ScenesFlowTest : public testing::EngineFixture {
protected:
    // No scene is loaded here, so a test can still put a profile in the data folder before the
    // game starts. The component types and the resource root are set first because loading a scene
    // depends on both.
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterAllComponents(engine::ComponentRegistry::Instance());
        engine::Resources::SetRoot(TARNWICK_GAME_DATA);
    }

    // Writes the byte order mark, the JSON and one line break, the same layout the stored fixtures
    // are checked for below. The stream is a temporary, so the file is closed, with its content
    // written out, when the statement ends.
    void WriteProfile(const LocalPlayerData& data) const {
        std::ofstream(folder / JsonGameSerializer::SAVE_GAME_FILE, std::ios::binary)
            << testing::BOM << JsonGameSerializer::Serialize(data) << '\n';
    }
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more after the last, so the result of frame 1200 still counts. When it turns true in
    // the loop it is called again for the return value, so a condition has to bear being asked
    // twice in the same frame.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int frame = 0; frame < maxFrames && !done(); ++frame) {
            app->RunOneFrame();
        }
        return done();
    }
    // The flow's state; "" before the flow has started.
    std::string FlowState() const {
        const ScenesFlowManager* flow = ScenesFlowManager::instance();
        // Polled from the first frame on, when the manager or its state machine may not exist yet,
        // so both are tested before the state is read.
        return flow != nullptr && flow->scenesFlowFsm ? flow->scenesFlowFsm->GetCurrentState() : "";
    }
    bool Loaded(const char* sceneName) const {
        return scenes().GetSceneByName(sceneName) != nullptr;
    }
    engine::SceneManager& scenes() const { return app->sceneManager(); }

    testing::TestDataFolder dataFolder{"tarnwick-flow"};
    // Refers to the path held by dataFolder, so it has to stay declared below it: members are
    // initialised in the order they are declared.
    const std::filesystem::path& folder = dataFolder.path();
};

// A game in progress on day 3 of the first ordinary phase.
LocalPlayerData GameInProgress() {
    LocalPlayerData data = testing::FreshProfile();
    data.playerSettingsData->showTutorial = false;
    data.playerSettingsData->languageId = "English";
    // A filled session is what makes the profile one with a game in progress.
    GameSessionData& session = data.gameSessionData.emplace();
    session.maxDays = 110;
    session.day = 3;
    session.capacity = 1000;
    session.money = 400;
    session.publicOpinion = 50;
    // One entry for each of the 110 days in maxDays. Entries 0 to 2 are filled and the rest stay
    // 0, which fits a game stopped on day 3.
    session.patients.assign(110, 0);
    session.patients[0] = 80;
    session.patients[1] = 82;
    session.patients[2] = 84;
    session.gamePhaseId = 1;
    session.gamePhaseData.emplace();
    // The phase id is held both in the session and in its phase data, and the two are kept equal.
    // With startDay 1 and day 3, the phase began two days ago.
    session.gamePhaseData->gamePhaseId = 1;
    session.gamePhaseData->startDay = 1;
    return data;
}

TEST_F(ScenesFlowTest, AGameInProgressGoesFromTheLogoStraightToTheMainScene) {
    // The profile has to be on disk before Init is loaded, as the game reads its save while it
    // starts.
    WriteProfile(GameInProgress());
    scenes().LoadScene("Init");
    bool menuSeen = false;
    bool logoSeen = false;

    // The two flags are latched in every frame because a scene may come and go before the wait
    // ends. The main scene and its state machine are tested for null first, since most of the wait
    // passes before they exist.
    ASSERT_TRUE(RunUntil([&] {
        menuSeen = menuSeen || Loaded("Menu");
        logoSeen = logoSeen || Loaded("Logo");
        return MainScene::instance() != nullptr && MainScene::instance()->sceneFsm != nullptr &&
               MainScene::instance()->sceneFsm->IsInState(MainSceneFsm::PlayState);
    }));

    EXPECT_TRUE(logoSeen);
    EXPECT_FALSE(menuSeen);
    EXPECT_FALSE(Loaded("Logo")) << "the logo scene was unloaded before the main scene loaded";
    EXPECT_EQ(GameManager::instance()->localPlayer->gameSession->day, 3) << "the game resumed";
    // No frame is run after the wait, so the panel must have finished leaving by the time the main
    // scene is in its play state.
    EXPECT_TRUE(InitScene::instance()->loadingPanel->loadingPanelFsm->IsInState(
        LoadingPanelFsm::InactiveState))
        << "the main scene uncovered the screen";
}

TEST_F(ScenesFlowTest, AProfileWithoutAGameHeadsForTheMenuAfterTheLogo) {
    scenes().LoadScene("Init");
    // No profile is written, so there is no game to resume. The wait stops when the menu begins to
    // load, which shows that the logo is already unloaded at that point.
    ASSERT_TRUE(RunUntil([&] { return FlowState() == ScenesFlowFsm::LoadingMenuSceneState; }));
    EXPECT_FALSE(Loaded("Logo"));
    EXPECT_FALSE(Loaded("Main"));
}

TEST_F(ScenesFlowTest, AClosedGameLeavesTheMainSceneForTheMenuBehindThePanel) {
    WriteProfile(GameInProgress());
    scenes().LoadScene("Init");
    ASSERT_TRUE(RunUntil([&] { return Loaded("Main") && MainScene::instance() != nullptr; }));
    RunFrames(10);

    // The session is ended before the flow is told to leave. The second call only starts the
    // change: one frame later the main scene is still loaded, and it goes during the wait further
    // down.
    GameManager::instance()->localPlayer->QuitGameSession();
    ScenesFlowManager::instance()->UnloadingMainScene();
    RunFrames(1);
    EXPECT_TRUE(InitScene::instance()->loadingPanel->loadingPanelFsm->IsInState(
        LoadingPanelFsm::EnteringState))
        << "the panel covers the screen before anything is unloaded";
    EXPECT_TRUE(Loaded("Main"));

    ASSERT_TRUE(RunUntil([&] { return FlowState() == ScenesFlowFsm::LoadingMenuSceneState; }));
    EXPECT_FALSE(Loaded("Main"));
    // The static instance is cleared together with its scene, so a pointer to it must not be kept
    // across a scene change.
    EXPECT_EQ(MainScene::instance(), nullptr);
}

TEST_F(ScenesFlowTest, ThePlayersScreenIsUpOnlyWhileTheMenuOrTheGameIsUncovered) {
    scenes().LoadScene("Init");
    // The flow and the panel are there as soon as Init is loaded, before a frame has run. Both
    // references are used to the end of the test, so they rely on Init staying loaded while the
    // other scenes change.
    const IScenesFlow& flow = *IScenesFlow::Current();
    const LoadingPanel& panel = *InitScene::instance()->loadingPanel;
    EXPECT_FALSE(flow.IsPlayerScreenUp()) << "the flow is about to show the logo";
    bool upWhileCovered = false;

    // Checked in every frame, since one wrong frame during the start would be missed by a check at
    // the end. The wait asks for both the menu state and an uncovered panel, as the screen counts
    // as up only when both hold.
    ASSERT_TRUE(RunUntil([&] {
        upWhileCovered =
            upWhileCovered || ((Loaded("Logo") || panel.IsCovering()) && flow.IsPlayerScreenUp());
        return FlowState() == ScenesFlowFsm::MenuSceneState && !panel.IsCovering();
    }));
    EXPECT_FALSE(upWhileCovered) << "never during the logo or under the loading panel";
    EXPECT_TRUE(flow.IsPlayerScreenUp()) << "the menu is uncovered";

    // No frame is run between this call and the check after it: the screen stops counting as up
    // the moment leaving is asked for, not when the panel has covered it.
    ScenesFlowManager::instance()->UnloadingMenuScene();
    EXPECT_FALSE(flow.IsPlayerScreenUp()) << "leaving the menu";
    ASSERT_TRUE(RunUntil([&] {
        // The flag is not reset after the first half, so a wrong frame seen there fails the check
        // below as well.
        upWhileCovered = upWhileCovered || (panel.IsCovering() && flow.IsPlayerScreenUp());
        return FlowState() == ScenesFlowFsm::MainSceneState && !panel.IsCovering();
    }));
    EXPECT_FALSE(upWhileCovered);
    EXPECT_TRUE(flow.IsPlayerScreenUp()) << "the game is uncovered";

    // The screen was up just before, so this shows that disabling the flow does not take it down.
    ScenesFlowManager::instance()->SetEnabled(false);
    EXPECT_TRUE(flow.IsPlayerScreenUp()) << "a flow switched off covers nothing";
}

// A save file as each save format stored it, one fixture per format, each written by the game of
// its time: a game stopped on day 16 in phase 2 with the day's advisors on screen (from format 6
// on, the second game of the run, on day 26, after a first one that was lost).
struct SavedGameFixture {
    // File name in the fixture folder, also used to name the row in failure messages.
    const char* file;
    std::int32_t day;
    // Counts the game in progress too, so a first game gives 1 and a second gives 2. It is
    // separate from the history: the format 6 row has 2 games played and no ended game stored.
    std::int32_t gamesPlayed;
    // The ended games the profile holds; absent before format 6, so none.
    std::size_t historyGames;
    std::int32_t patients;
    std::int32_t capacity;
    std::int32_t money;
    // Compared as a list, so the order of the advisors matters as well as their ids.
    std::vector<std::int32_t> advisorIds;
    // Absent before format 3: read as 0.
    std::int32_t patientsGrowthRemainder;
    // The days whose choice the save holds; absent before format 4, so none.
    std::vector<std::int32_t> choiceDays;
    // Absent before format 4: read as the default, marks with their direction.
    EExactEffects exactEffects;
    // The daily challenge the game is, with the choices made so far; absent before format 6.
    std::optional<std::string> dailyDate;
    // Looked at only when dailyDate is set; the other rows leave it at 0.
    std::size_t dailyChoices;
    // The last daily challenge finished before it; none before format 6.
    std::optional<std::string> lastDailyCode;
    // The goals earned; absent before format 8, so none.
    std::vector<std::int32_t> earnedAchievementIds = {};
};

// GoogleTest finds this through the type's namespace and prints a row by its file name instead of
// its raw bytes.
std::ostream& operator<<(std::ostream& out, const SavedGameFixture& fixture) {
    return out << fixture.file;
}

// Each row runs as a test of its own, with its own set-up and data folder, so no save is carried
// over from one format to the next.
class SaveFormatTest : public ScenesFlowTest,
                       public ::testing::WithParamInterface<SavedGameFixture> {
protected:
    // Binary mode keeps the byte order mark and the line break as they are stored. A file that
    // can't be opened gives an empty string, which the first check on the fixture then rejects.
    static std::string ReadBytes(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
};

TEST_P(SaveFormatTest, AGameSavedInEveryFormatResumesAndIsSavedInTheCurrentOne) {
    const std::string fixture =
        ReadBytes(std::filesystem::path(TARNWICK_SAVE_FIXTURES) / GetParam().file);
    ASSERT_TRUE(fixture.starts_with(testing::BOM + "{\"gameSessionData\":{")) << GetParam();
    // The first line break must also be the last byte. An empty text would pass this check, as
    // npos equals size() - 1 when the size is 0, so the check for the opening text has to come
    // first.
    ASSERT_EQ(fixture.find('\n'), fixture.size() - 1) << "one line";
    // The bytes are copied as they are. WriteProfile would serialize them anew, and the old format
    // would never be read.
    std::ofstream(folder / JsonGameSerializer::SAVE_GAME_FILE, std::ios::binary) << fixture;
    // Has to exist before Init is loaded, so that it holds what is logged while the save is being
    // read.
    engine::LogCapture log;
    scenes().LoadScene("Init");

    // Waiting for the play state also gives the day start time to save, and the file checks at the
    // end depend on that save.
    ASSERT_TRUE(RunUntil([&] {
        return MainScene::instance() != nullptr && MainScene::instance()->sceneFsm != nullptr &&
               MainScene::instance()->sceneFsm->IsInState(MainSceneFsm::PlayState);
    }));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "LocalPlayer"));
    const LocalPlayer& player = *GameManager::instance()->localPlayer;
    const GameSession& session = *player.gameSession;
    EXPECT_EQ(session.day, GetParam().day);
    EXPECT_EQ(session.GetCurrentPatients(), GetParam().patients);
    EXPECT_EQ(session.capacity, GetParam().capacity);
    EXPECT_EQ(session.money, GetParam().money);
    // The remainder can be negative, as in the format 6 row with -42.
    EXPECT_EQ(session.patientsGrowthRemainder, GetParam().patientsGrowthRemainder);
    // Stops the test when only one side has a challenge, so dailyDate holds a value wherever it is
    // dereferenced below.
    ASSERT_EQ(session.dailyChallenge.has_value(), GetParam().dailyDate.has_value());
    if (session.dailyChallenge) {
        // The session keeps the challenge as a day number, the row as text such as 2027-01-02, so
        // the number is formatted before the two are compared.
        EXPECT_EQ(DailyChallenge::FormatDate(session.dailyChallenge->dayNumber),
                  *GetParam().dailyDate);
        EXPECT_EQ(session.dailyChallenge->choices.size(), GetParam().dailyChoices);
    }
    ASSERT_EQ(player.dailyChallengeResult.has_value(), GetParam().lastDailyCode.has_value());
    if (player.dailyChallengeResult) {
        EXPECT_EQ(player.dailyChallengeResult->code, GetParam().lastDailyCode);
    }
    std::vector<std::int32_t> advisorIds;
    for (const auto& advisor : session.advisors) {
        advisorIds.push_back(advisor->id);
    }
    EXPECT_EQ(advisorIds, GetParam().advisorIds) << "offered again";
    std::vector<std::int32_t> choiceDays;
    for (const DayChoice& choice : session.dayChoices) {
        choiceDays.push_back(choice.day);
        // A restored choice needs more than its day: it must still lead to an option in the game's
        // content.
        EXPECT_NE(choice.Option(), nullptr) << "day " << choice.day;
    }
    EXPECT_EQ(choiceDays, GetParam().choiceDays);
    EXPECT_EQ(player.GetLanguageId(), "Spanish");
    EXPECT_EQ(player.statistics.totGamesPlayed, GetParam().gamesPlayed);
    EXPECT_EQ(player.gameHistory.games.size(), GetParam().historyGames);
    EXPECT_EQ(player.playerSettings.exactEffects, GetParam().exactEffects);
    std::vector<std::int32_t> earnedIds;
    for (const EarnedAchievementData& goal : player.achievements.earned) {
        earnedIds.push_back(goal.achievementId);
    }
    EXPECT_EQ(earnedIds, GetParam().earnedAchievementIds);

    // Compared byte for byte: the backup keeps the old format's text, while the main file has been
    // rewritten in the current one.
    EXPECT_EQ(ReadBytes(folder / JsonGameSerializer::SAVE_GAME_BACKUP_FILE), fixture)
        << "the backup holds the text that was read";
    const std::string saved = ReadBytes(folder / JsonGameSerializer::SAVE_GAME_FILE);
    // The version is expected as the last member, followed only by the closing brace and the line
    // break.
    EXPECT_TRUE(saved.ends_with(
        ",\"version\":" + std::to_string(JsonGameSerializer::SAVE_FORMAT_VERSION) + "}\n"))
        << saved;
    // Written anew, an older format's text gains the empty records of what it lacked, and the
    // setting of the exact effects it was read as.
    std::optional<LocalPlayerData> read = JsonGameSerializer::Deserialize(fixture);
    ASSERT_TRUE(read.has_value());
    // Stored by name. This fills the setting in for formats that lack it and changes nothing for
    // format 5, which already holds the exact one.
    read->playerSettingsData->exactEffects = ExactEffectsName(GetParam().exactEffects);
    // Nor does it hold a history of ended games: it is saved with an empty one.
    if (!read->gameHistoryData.has_value()) {
        // Filled only when absent, because the format 7 and 8 fixtures hold one ended game that an
        // unconditional emplace would wipe out.
        read->gameHistoryData.emplace();
    }
    // Nor any goals earned: it is saved with none.
    if (!read->achievementsData.has_value()) {
        // The same care applies here: the format 8 fixture has goal 7007, which must still be
        // there after saving.
        read->achievementsData.emplace();
    }
    // The expected side is written and read once more, so both sides have been through the current
    // writer and the reader and are compared as data, not as text.
    EXPECT_EQ(JsonGameSerializer::Deserialize(saved),
              JsonGameSerializer::Deserialize(JsonGameSerializer::Serialize(*read)))
        << "the day start saved the game as it was read, in its phase and with its advisors";
}

// Values are matched to fields by position, so a field added in the middle of the struct shifts
// each row. Empty braces leave an optional without a value, and rows that stop before the last
// field get no earned goals. Some rows differ in a single setting: format 5 from 4 in the exact
// effects, and format 8 from 7 in the goal 7007.
INSTANTIATE_TEST_SUITE_P(
    EveryFormat, SaveFormatTest,
    ::testing::Values(SavedGameFixture{"json_savegame_format_1",
                                       16,
                                       1,
                                       0,
                                       27,
                                       1520,
                                       374,
                                       {2005, 2001, 2002},
                                       0,
                                       {},
                                       EExactEffects::DIRECTION,
                                       {},
                                       0,
                                       {}},
                      SavedGameFixture{"json_savegame_format_2",
                                       16,
                                       1,
                                       0,
                                       27,
                                       1520,
                                       374,
                                       {2005, 2001, 2002},
                                       0,
                                       {},
                                       EExactEffects::DIRECTION,
                                       {},
                                       0,
                                       {}},
                      SavedGameFixture{"json_savegame_format_3",
                                       16,
                                       1,
                                       0,
                                       72,
                                       1474,
                                       484,
                                       {2003, 2005, 2001},
                                       23,
                                       {},
                                       EExactEffects::DIRECTION,
                                       {},
                                       0,
                                       {}},
                      SavedGameFixture{"json_savegame_format_4",
                                       16,
                                       1,
                                       0,
                                       44,
                                       1380,
                                       604,
                                       {2003, 2002, 2005},
                                       99,
                                       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                                       EExactEffects::DIRECTION,
                                       {},
                                       0,
                                       {}},
                      SavedGameFixture{"json_savegame_format_5",
                                       16,
                                       1,
                                       0,
                                       44,
                                       1380,
                                       604,
                                       {2003, 2002, 2005},
                                       99,
                                       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                                       EExactEffects::EXACT,
                                       {},
                                       0,
                                       {}},
                      SavedGameFixture{"json_savegame_format_6",
                                       16,
                                       2,
                                       0,
                                       92,
                                       930,
                                       557,
                                       {2003, 2001, 2005},
                                       -42,
                                       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                                       EExactEffects::DIRECTION,
                                       "2027-01-02",
                                       15,
                                       "109M-60MH-G5E8-C001-NG9X-3SF"},
                      SavedGameFixture{"json_savegame_format_7",
                                       16,
                                       2,
                                       1,
                                       115,
                                       970,
                                       411,
                                       {2001, 2004, 2003},
                                       7,
                                       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                                       EExactEffects::DIRECTION,
                                       {},
                                       0,
                                       {}},
                      SavedGameFixture{"json_savegame_format_8",
                                       16,
                                       2,
                                       1,
                                       115,
                                       970,
                                       411,
                                       {2001, 2004, 2003},
                                       7,
                                       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                                       EExactEffects::DIRECTION,
                                       {},
                                       0,
                                       {},
                                       {7007}}));

// Tests the panel by itself: only the calls made in a test move it, and the frames run there carry
// it from state to state.
class LoadingPanelTest : public ScenesFlowTest {
protected:
    // The flow's object is switched off before the first frame runs, so the flow can't enter or
    // leave the panel on its own. The returned panel belongs to the Init scene, and each call
    // loads that scene again, so a test calls this once and keeps the reference.
    LoadingPanel& Panel() {
        scenes().LoadScene("Init");
        scenes().FindGameObject("ScenesFlowManager")->SetActive(false);
        RunFrames(1);
        return *InitScene::instance()->loadingPanel;
    }
};

TEST_F(LoadingPanelTest, EnteringTwiceRunsBothCallbacksOnceInOrderWhenTheCoverEnds) {
    LoadingPanel& panel = Panel();
    std::vector<std::string> ran;
    panel.Enter([&] { ran.push_back("first"); });
    RunFrames(5);
    // Comes five frames into the cover. The callback joins the one already waiting; it neither
    // runs at once nor replaces the first.
    panel.Enter([&] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty());

    // The wait ends in the first frame that ran a callback, so finding both in the list shows that
    // they ran in that same frame.
    ASSERT_TRUE(RunUntil([&] { return !ran.empty(); }));
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(panel.loadingPanelFsm->IsInState(LoadingPanelFsm::ShownState));
    // Sixty more frames with the panel shown, to catch a callback that would run a second time.
    RunFrames(60);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(LoadingPanelTest, ExitingWhileEnteringRunsTheWaitingEnterCallbacksAtOnce) {
    LoadingPanel& panel = Panel();
    std::vector<std::string> ran;
    panel.Enter([&] { ran.push_back("covered"); });
    RunFrames(3);
    panel.Exit([&] { ran.push_back("uncovered"); });
    // No frame has run since Exit, so the waiting callback ran inside that call, although the
    // cover was cut short. Code that does its work once covered can therefore count on being
    // called even then.
    EXPECT_EQ(ran, std::vector<std::string>{"covered"});

    // The exit callback, in contrast, waits for the panel to finish leaving, and by then the panel
    // is inactive.
    ASSERT_TRUE(RunUntil([&] { return ran.size() == 2; }));
    EXPECT_EQ(ran.back(), "uncovered");
    EXPECT_TRUE(panel.loadingPanelFsm->IsInState(LoadingPanelFsm::InactiveState));
}

}  // namespace
}  // namespace tarnwick
