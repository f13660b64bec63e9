// A profile that could not be read as saved, through the game's own start-up: the damaged save is
// kept aside, the backup or a fresh profile takes its place, and the first screen after the logo
// (the menu, or the game in progress) tells the player which in a notice over it, in the
// player's language. The notice was asked for at boot, before the logo, yet its time starts on
// that first screen: none of it is spent behind the logo or the loading panel, and it stands
// still while the panel covers a change of scene. A tap beside the notice reaches the screen
// under it; a tap on it puts it away.

#include "GameDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/LocalPlayerData.h"
#include "screens/AdvisorEntry.h"
#include "screens/NoticeBanner.h"
#include "screens/SuggestionEntry.h"
#include "services/LocalizationManager.h"
#include "shell/MainScene.h"
#include "shell/MenuScene.h"
#include "shell/ScenesFlowManager.h"
#include "simulation/GameSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace tarnwick {
namespace {

constexpr const char* NOTICE_BOX = "InitSceneRoot/NoticeBanner/Box";
constexpr const char* NOTICE_TEXT = "InitSceneRoot/NoticeBanner/Box/Message";
// A few frames of the virtual clock: what a notice may spend around a screen's first frames.
constexpr float A_FEW_FRAMES = 6.0f / 60.0f;
const std::string DAMAGED_SAVE = std::string("\x89PNG\r\n\x1a\n", 8);

// A saved game on day 5 of phase 1, tutorial done, in English.
std::string GameInProgress() {
    LocalPlayerData data =
        *JsonGameSerializer::Deserialize(testing::GameDriver::TutorialDoneProfile());
    GameSessionData& session = data.gameSessionData.emplace();
    session.maxDays = 110;
    session.day = 5;
    session.vaccineDevelopment = 10;
    session.growthRate = 2;
    session.capacity = 1000;
    session.money = 400;
    session.publicOpinion = 50;
    session.patients.assign(110, 0);
    for (std::size_t day = 0; day < 5; ++day) {
        session.patients[day] = 100 + 2 * static_cast<std::int32_t>(day);
    }
    session.gamePhaseId = 1;
    session.gamePhaseData.emplace();
    session.gamePhaseData->gamePhaseId = 1;
    session.gamePhaseData->startDay = 1;
    return JsonGameSerializer::Serialize(data);
}

struct NoticeCase {
    const char* name;
    // The save's bytes and the backup's profile; an empty backup means none.
    std::string save;
    std::string backup;
    // The notice the first screen shows; empty for none.
    std::string noticeId;
    bool intoTheGame;
};

const NoticeCase RESTORED_ON_THE_MENU{"RestoredOnTheMenu", DAMAGED_SAVE,
                                      testing::GameDriver::TutorialDoneProfile(),
                                      GameManager::PROFILE_RESTORED_NOTICE_ID, false};

void PrintTo(const NoticeCase& noticeCase, std::ostream* os) {
    *os << noticeCase.name;
}

class ProfileNoticeTest : public testing::GameDriver {
protected:
    void WriteFiles(const NoticeCase& noticeCase) const {
        std::filesystem::create_directories(dataFolder);
        std::ofstream(dataFolder / JsonGameSerializer::SAVE_GAME_FILE, std::ios::binary)
            << noticeCase.save;
        if (!noticeCase.backup.empty()) {
            std::ofstream(dataFolder / JsonGameSerializer::SAVE_GAME_BACKUP_FILE, std::ios::binary)
                << noticeCase.backup << '\n';
        }
    }
    // Runs the flow from the logo until the first screen after it is up and uncovered.
    bool RunToTheFirstScreen(bool intoTheGame) {
        const std::string screen =
            intoTheGame ? ScenesFlowFsm::MainSceneState : ScenesFlowFsm::MenuSceneState;
        const bool reached = RunUntil(
            [&] {
                const ScenesFlowManager* flow = ScenesFlowManager::instance();
                const engine::GameObject* cover =
                    scenes().FindGameObject("InitSceneRoot/LoadingPanel/Cover");
                return flow != nullptr && flow->scenesFlowFsm &&
                       flow->scenesFlowFsm->IsInState(screen) && cover != nullptr &&
                       !cover->activeSelf();
            },
            1200);
        RunFrames(2);
        return reached;
    }
    engine::GameObject& Object(const std::string& path) const {
        engine::GameObject* object = engine::SceneManager::Instance().FindGameObject(path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    const NoticeBanner& Banner() const { return *GameManager::instance()->noticeBanner.Get(); }
};

class ProfileNoticeCaseTest : public ProfileNoticeTest,
                              public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(ProfileNoticeCaseTest, TheFirstScreenSaysWhatBecameOfTheProfile) {
    const NoticeCase& noticeCase = GetParam();
    WriteFiles(noticeCase);
    scenes().LoadScene("Init");

    ASSERT_TRUE(RunToTheFirstScreen(noticeCase.intoTheGame));
    ASSERT_NE(GameManager::instance()->noticeBanner.Get(), nullptr);
    EXPECT_EQ(Banner().ShowingLocalizationId(), noticeCase.noticeId);
    EXPECT_EQ(Object(NOTICE_BOX).activeInHierarchy(), !noticeCase.noticeId.empty());
    const std::filesystem::path kept = dataFolder / JsonGameSerializer::SAVE_GAME_DAMAGED_FILE;
    if (noticeCase.noticeId.empty()) {
        EXPECT_FALSE(std::filesystem::exists(kept));
        return;
    }
    std::ifstream keptFile(kept, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(keptFile), {}), noticeCase.save);
    const std::string expected =
        LocalizationManager::instance()->GetText(noticeCase.noticeId).value_or("");
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(Object(NOTICE_TEXT).GetComponent<engine::Text>()->text(), expected);
    EXPECT_LT(Banner().SecondsShown(), A_FEW_FRAMES)
        << "the logo and the loading panel took none of its time";
    Screenshot(std::string("ProfileNotice_") + noticeCase.name);

    if (!noticeCase.intoTheGame) {
        Tap(Object(NOTICE_BOX));
        EXPECT_FALSE(Banner().IsShowing());
        EXPECT_FALSE(Object(NOTICE_BOX).activeInHierarchy());
        Tap(*MenuScene::instance()->playButton);
        EXPECT_FALSE(MenuScene::instance()->sceneFsm->IsInState(MenuSceneFsm::MenuState))
            << "the menu takes a tap once the notice is gone";
        return;
    }
    // A tap on a card beside the notice chooses the card: the day goes on under it.
    ASSERT_TRUE(RunUntil([this] { return FindActive<AdvisorEntry>(2) != nullptr; }, 600));
    RunFrames(60);
    Tap(FindActive<AdvisorEntry>()->button->gameObject());
    EXPECT_TRUE(RunUntil([this] { return FindActive<SuggestionEntry>() != nullptr; }, 600));
    EXPECT_EQ(Session().day, 5);
    EXPECT_EQ(Banner().ShowingLocalizationId(), noticeCase.noticeId);
    Tap(Object(NOTICE_BOX));
    EXPECT_FALSE(Banner().IsShowing());
    EXPECT_FALSE(Object(NOTICE_BOX).activeInHierarchy());
}

TEST_F(ProfileNoticeTest, ANoticeAskedForAtBootStaysItsWholeTimeOnTheFirstScreen) {
    WriteFiles(RESTORED_ON_THE_MENU);
    scenes().LoadScene("Init");
    ASSERT_TRUE(RunToTheFirstScreen(false));
    const int framesOfItsTime = static_cast<int>(Banner().displaySeconds * 60.0f);

    RunFrames(framesOfItsTime - 10);
    EXPECT_EQ(Banner().ShowingLocalizationId(), GameManager::PROFILE_RESTORED_NOTICE_ID)
        << "still on the menu near the end of its time";
    RunFrames(20);
    EXPECT_FALSE(Banner().IsShowing()) << "gone once its time on the menu is up";
}

TEST_F(ProfileNoticeTest, ATapOnPlayBesideTheNoticeStartsTheGameAndTheNoticeWaitsUnderThePanel) {
    WriteFiles(RESTORED_ON_THE_MENU);
    scenes().LoadScene("Init");
    ASSERT_TRUE(RunToTheFirstScreen(false));
    RunFrames(60);
    const float shownOnTheMenu = Banner().SecondsShown();

    Tap(*MenuScene::instance()->playButton);
    EXPECT_FALSE(MenuScene::instance()->sceneFsm->IsInState(MenuSceneFsm::MenuState))
        << "the menu took the tap";
    ASSERT_TRUE(RunToTheFirstScreen(true));

    EXPECT_EQ(Banner().ShowingLocalizationId(), GameManager::PROFILE_RESTORED_NOTICE_ID)
        << "the notice goes on over the game screen";
    EXPECT_LT(Banner().SecondsShown() - shownOnTheMenu, A_FEW_FRAMES)
        << "its time stood still while the loading panel covered the screen";
    Screenshot("ProfileNotice_OverTheGame");
    Tap(Object(NOTICE_BOX));
    EXPECT_FALSE(Banner().IsShowing());
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, ProfileNoticeCaseTest,
    ::testing::Values(RESTORED_ON_THE_MENU,
                      NoticeCase{"ResetOnTheMenu", DAMAGED_SAVE, "",
                                 GameManager::PROFILE_RESET_NOTICE_ID, false},
                      NoticeCase{"RestoredIntoTheGameInProgress", DAMAGED_SAVE, GameInProgress(),
                                 GameManager::PROFILE_RESTORED_NOTICE_ID, true},
                      NoticeCase{"NoneForASaveThatReads",
                                 testing::GameDriver::TutorialDoneProfile(), "", "", false}),
    [](const ::testing::TestParamInfo<NoticeCase>& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace tarnwick
