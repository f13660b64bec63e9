// Saves that cannot be written, through the real start-up and taps: a fault that begins in the
// middle of a game (a folder where the temporary file goes, a full disk, a temporary file taken
// away before its rename) lets the next day come with its cards and a notice on screen, the file
// keeps the save before the fault, and once the fault is gone the next save point writes the
// day. With every save failing from the start, a game still ends and returns to the menu, whose
// language and music settings still take effect. The full disk and the lost temporary come from
// a store double in the game manager's place; the folder is a real one.

#include "GameDriver.h"
#include "SavedGames.h"
#include "platform/device/Screen.h"
#include "platform/log/LogCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/LocalPlayerData.h"
#include "screens/AdvisorEntry.h"
#include "screens/GameOverEntry.h"
#include "screens/NextDayEntry.h"
#include "screens/NoticeBanner.h"
#include "screens/SuggestionButton.h"
#include "screens/SuggestionEntry.h"
#include "screens/SuggestionResultEntry.h"
#include "services/LocalizationManager.h"
#include "services/UITextLocalizer.h"
#include "shell/MenuScene.h"
#include "simulation/GameSession.h"
#include "support/FailingSaveGameStorage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace tarnwick {
namespace {

using testing::FailingSaveGameStorage;

// Starts and ends one fault of the save; `folder` is the data folder.
struct SaveFault {
    const char* name;
    std::function<void(const std::filesystem::path& folder, FailingSaveGameStorage& storage)> begin;
    std::function<void(const std::filesystem::path& folder, FailingSaveGameStorage& storage)> end;
};

void PrintTo(const SaveFault& fault, std::ostream* os) {
    *os << fault.name;
}

std::filesystem::path TemporaryPathIn(const std::filesystem::path& folder) {
    return folder / (std::string(JsonGameSerializer::SAVE_GAME_FILE) + ".tmp");
}

void LetWritesThrough(const std::filesystem::path&, FailingSaveGameStorage& storage) {
    storage.failure.reset();
}

const SaveFault FOLDER_AT_THE_TEMPORARY_PATH{
    "FolderAtTheTemporaryPath",
    [](const std::filesystem::path& folder, FailingSaveGameStorage&) {
        std::filesystem::create_directories(TemporaryPathIn(folder) / "inside");
    },
    [](const std::filesystem::path& folder, FailingSaveGameStorage&) {
        std::filesystem::remove_all(TemporaryPathIn(folder));
    }};

const SaveFault NO_SPACE_LEFT{
    "NoSpaceLeft",
    [](const std::filesystem::path& folder, FailingSaveGameStorage& storage) {
        storage.failure =
            "Cannot write " + TemporaryPathIn(folder).string() + ": No space left on device";
    },
    LetWritesThrough};

const SaveFault RENAME_FAILS{
    "RenameFails",
    [](const std::filesystem::path& folder, FailingSaveGameStorage& storage) {
        storage.failure = "Cannot replace " +
                          (folder / JsonGameSerializer::SAVE_GAME_FILE).string() +
                          ": No such file or directory";
    },
    LetWritesThrough};

// A saved game on day 30 of phase 2, won at the next day start, in English.
std::string GameWonTomorrow() {
    return JsonGameSerializer::Serialize(testing::SavedGameOnDay30(99, 50));
}

class SaveFailureTest : public testing::GameDriver {
protected:
    // Boots the first scene with its scene flow running and puts the store double in the game
    // manager's place before anything is saved.
    FailingSaveGameStorage& BootThroughTheFlow() {
        scenes().LoadScene("Init");
        RunFrames(1);
        GameManager& manager = *GameManager::instance();
        auto storage = std::make_unique<FailingSaveGameStorage>(std::move(manager.saveGameStorage));
        FailingSaveGameStorage& installed = *storage;
        manager.saveGameStorage = std::move(storage);
        return installed;
    }
    MenuScene& WaitForTheMenu() {
        EXPECT_TRUE(RunUntil(
            [] {
                const MenuScene* menu = MenuScene::instance();
                return menu != nullptr && menu->sceneFsm &&
                       menu->sceneFsm->IsInState(MenuSceneFsm::MenuState);
            },
            3000));
        RunFrames(30);  // the loading panel has gone
        return *MenuScene::instance();
    }
    template <typename T>
    T& WaitFor() {
        EXPECT_TRUE(RunUntil([this] { return FindActive<T>() != nullptr; }, 3000));
        RunFrames(90);
        T* found = FindActive<T>();
        if (found == nullptr) {
            throw std::logic_error("the screen never came");
        }
        return *found;
    }
    void TapFirstButton(const engine::GameObject& root) {
        const auto buttons = root.GetComponentsInChildren<engine::Button>();
        ASSERT_FALSE(buttons.empty()) << root.name();
        Tap(buttons.front()->gameObject());
    }
    // Waits for the cards of `day`, which take taps then.
    bool WaitForTheCardsOfDay(std::int32_t day) {
        const bool came = RunUntil(
            [this, day] {
                return Player().HasSession() && Session().day == day &&
                       FindActive<AdvisorEntry>(2) != nullptr;
            },
            3000);
        RunFrames(120);
        return came;
    }
    // From today's cards to the next-day summary, choosing the first card and option A.
    void PlayTheDayToTheSummary() {
        Tap(FindActive<AdvisorEntry>()->button->gameObject());
        Tap(WaitFor<SuggestionEntry>().buttonOptionA->gameObject());
        TapFirstButton(WaitFor<SuggestionResultEntry>().gameObject());
        WaitFor<NextDayEntry>();
    }
    std::string FileText() const {
        std::ifstream file(dataFolder / JsonGameSerializer::SAVE_GAME_FILE, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    // The save-failed notice is up, in the player's language, inside the screen.
    void ExpectTheNoticeOnScreen() {
        NoticeBanner* banner = GameManager::instance()->noticeBanner.Get();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->ShowingLocalizationId(), GameManager::SAVE_FAILED_NOTICE_ID);
        ASSERT_TRUE(banner->panel);
        EXPECT_TRUE(banner->panel->activeInHierarchy());
        const engine::Text& text = *banner->message->gameObject().GetComponent<engine::Text>();
        EXPECT_EQ(text.text(), LocalizationManager::instance()->GetText(
                                   std::string(GameManager::SAVE_FAILED_NOTICE_ID)));
        const engine::Vector2 centre = engine::UiSystem::ScreenCenterOf(*banner->panel);
        EXPECT_GT(centre.x, 0.0f);
        EXPECT_LT(centre.x, static_cast<float>(engine::Screen::width()));
        EXPECT_GT(centre.y, 0.0f);
        EXPECT_LT(centre.y, static_cast<float>(engine::Screen::height()));
    }
};

class SaveFaultTest : public SaveFailureTest, public ::testing::WithParamInterface<SaveFault> {};

TEST_P(SaveFaultTest, TheNextDayComesWithANoticeAndTheFileKeepsThePreviousSave) {
    WriteProfile(TutorialDoneProfile());
    FailingSaveGameStorage& storage = BootThroughTheFlow();
    Tap(*WaitForTheMenu().playButton);
    ASSERT_TRUE(WaitForTheCardsOfDay(1));
    PlayTheDayToTheSummary();
    const std::string dayOneSave = FileText();
    ASSERT_EQ(JsonGameSerializer::Deserialize(dayOneSave)->gameSessionData->day, 1);
    engine::LogCapture log;

    GetParam().begin(dataFolder, storage);
    TapFirstButton(FindActive<NextDayEntry>()->gameObject());

    ASSERT_TRUE(WaitForTheCardsOfDay(2)) << "the day turn went on";
    ExpectTheNoticeOnScreen();
    Screenshot(std::string("save-failed-") + GetParam().name);
    EXPECT_EQ(FileText(), dayOneSave);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "the profile could not be saved"), 2)
        << "the day start and the cards each tried";
    EXPECT_TRUE(app->caughtExceptions().empty());

    GetParam().end(dataFolder, storage);
    PlayTheDayToTheSummary();
    TapFirstButton(FindActive<NextDayEntry>()->gameObject());
    ASSERT_TRUE(WaitForTheCardsOfDay(3));
    EXPECT_EQ(JsonGameSerializer::Deserialize(FileText())->gameSessionData->day, 3)
        << "the next save point saved once the fault was gone";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "the profile is saved again"));
    EXPECT_FALSE(GameManager::instance()->noticeBanner->IsShowing()) << "the notice has gone";
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest,
                         ::testing::Values(FOLDER_AT_THE_TEMPORARY_PATH, NO_SPACE_LEFT,
                                           RENAME_FAILS),
                         [](const ::testing::TestParamInfo<SaveFault>& fault) {
                             return std::string(fault.param.name);
                         });

TEST_F(SaveFailureTest, WithNoSaveWorkingAGameEndsAtTheMenuWhoseSettingsStillTakeEffect) {
    const std::string profile = GameWonTomorrow();
    WriteProfile(profile);
    FailingSaveGameStorage& storage = BootThroughTheFlow();
    NO_SPACE_LEFT.begin(dataFolder, storage);
    const std::string stored = FileText();

    ASSERT_TRUE(WaitForTheCardsOfDay(30));
    PlayTheDayToTheSummary();
    TapFirstButton(FindActive<NextDayEntry>()->gameObject());
    GameOverEntry& victory = WaitFor<GameOverEntry>();
    ASSERT_TRUE(victory.winTitleGroup && victory.winTitleGroup->activeInHierarchy());
    Tap(*victory.gameObject().Find("Screen/Modal/Menu"));
    WaitForTheMenu();
    EXPECT_FALSE(Player().HasSession());

    Tap(*engine::SceneManager::Instance().FindGameObject(
        "MenuSceneRoot/MenuCanvas/Languages/Button"));
    Tap(*engine::SceneManager::Instance().FindGameObject(
        "MenuSceneRoot/MenuCanvas/Languages/Grid/French"));
    RunFrames(2);
    EXPECT_EQ(engine::SceneManager::Instance()
                  .FindGameObject("MenuSceneRoot/MenuCanvas/Column/Play/Label")
                  ->GetComponent<engine::Text>()
                  ->text(),
              LocalizationManager::instance()->GetText(std::string("Menu_Play")));
    EXPECT_EQ(Player().GetLanguageId(), std::optional<std::string>("French"));

    const int writesBefore = storage.writesAsked;
    Tap(*engine::SceneManager::Instance().FindGameObject(
        "MenuSceneRoot/MenuCanvas/Settings/Button"));
    RunFrames(1);
    Tap(*engine::SceneManager::Instance().FindGameObject(
        "MenuSceneRoot/MenuCanvas/Settings/Grid/Music"));
    EXPECT_FALSE(Player().playerSettings.musicOn);
    EXPECT_TRUE(engine::SceneManager::Instance()
                    .FindGameObject("MenuSceneRoot/MenuCanvas/Settings/Grid/Music/Off")
                    ->activeInHierarchy());
    EXPECT_EQ(storage.writesAsked, writesBefore + 1) << "the toggle tried to save";

    EXPECT_EQ(FileText(), stored) << "nothing was written";
    EXPECT_TRUE(app->caughtExceptions().empty());
}

}  // namespace
}  // namespace tarnwick
