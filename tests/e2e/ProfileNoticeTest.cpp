// A profile that could not be read as saved, through the game's own start-up: the damaged save is
// kept aside, the backup or a fresh profile takes its place, and the first screen after the logo
// (the menu, or the game in progress) tells the player which in a notice over it, in the
// player's language; a tap on the notice puts it away and the screen under it goes on as usual.

#include "GameDriver.h"
#include "platform/ui/Text.h"
#include "player/LocalPlayerData.h"
#include "screens/AdvisorEntry.h"
#include "screens/NoticeBanner.h"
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

constexpr const char* NOTICE_STRIP = "InitSceneRoot/NoticeBanner/Strip";
constexpr const char* NOTICE_TEXT = "InitSceneRoot/NoticeBanner/Strip/Message";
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

void PrintTo(const NoticeCase& noticeCase, std::ostream* os) {
    *os << noticeCase.name;
}

class ProfileNoticeTest : public testing::GameDriver,
                          public ::testing::WithParamInterface<NoticeCase> {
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

TEST_P(ProfileNoticeTest, TheFirstScreenSaysWhatBecameOfTheProfile) {
    const NoticeCase& noticeCase = GetParam();
    WriteFiles(noticeCase);
    scenes().LoadScene("Init");

    ASSERT_TRUE(RunToTheFirstScreen(noticeCase.intoTheGame));
    ASSERT_NE(GameManager::instance()->noticeBanner.Get(), nullptr);
    EXPECT_EQ(Banner().ShowingLocalizationId(), noticeCase.noticeId);
    EXPECT_EQ(Object(NOTICE_STRIP).activeInHierarchy(), !noticeCase.noticeId.empty());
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
    Screenshot(std::string("ProfileNotice_") + noticeCase.name);

    Tap(Object(NOTICE_STRIP));
    EXPECT_FALSE(Banner().IsShowing());
    EXPECT_FALSE(Object(NOTICE_STRIP).activeInHierarchy());
    if (noticeCase.intoTheGame) {
        // The day goes on under it: the cards of the resumed day come up.
        EXPECT_TRUE(RunUntil([this] { return FindActive<AdvisorEntry>(2) != nullptr; }, 600));
        EXPECT_EQ(Session().day, 5);
    } else {
        Tap(*MenuScene::instance()->playButton);
        EXPECT_FALSE(MenuScene::instance()->sceneFsm->IsInState(MenuSceneFsm::MenuState))
            << "the menu takes a tap once the notice is gone";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, ProfileNoticeTest,
    ::testing::Values(
        NoticeCase{"RestoredOnTheMenu", DAMAGED_SAVE, testing::GameDriver::TutorialDoneProfile(),
                   GameManager::PROFILE_RESTORED_NOTICE_ID, false},
        NoticeCase{"ResetOnTheMenu", DAMAGED_SAVE, "", GameManager::PROFILE_RESET_NOTICE_ID, false},
        NoticeCase{"RestoredIntoTheGameInProgress", DAMAGED_SAVE, GameInProgress(),
                   GameManager::PROFILE_RESTORED_NOTICE_ID, true},
        NoticeCase{"NoneForASaveThatReads", testing::GameDriver::TutorialDoneProfile(), "", "",
                   false}),
    [](const ::testing::TestParamInfo<NoticeCase>& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace tarnwick
