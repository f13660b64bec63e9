// The game manager's boot on the game's own first scene: the language a profile gets from the
// device or keeps, the high scores after a victory, the bus pumped every frame with language
// selection saved through the manager, saves at the last save point when the application goes
// to the background or stops, a profile that cannot be read (one of a newer save format
// included) left untouched, one whose backup cannot be written played and saved as read, and
// saves that fail (on the disk, or in the browser's storage) told to the player once per fault
// without stopping anything.

#include "content/LocalizationXmlModel.h"
#include "content/XmlModelManager.h"
#include "foundation/EventMessageManager.h"
#include "platform/app/AppLifecycle.h"
#include "platform/device/DataFolder.h"
#include "platform/log/LogCapture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentRegistry.h"
#include "player/SaveTestSupport.h"
#include "screens/NoticeBanner.h"
#include "services/AudioManager.h"
#include "services/LanguageSelectedEvent.h"
#include "shell/ComponentRegistration.h"
#include "shell/GameManager.h"
#include "simulation/GameSession.h"
#include "support/EngineFixture.h"
#include "support/FailingSaveGameStorage.h"
#include "support/TestDataFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

using testing::FRESH_PROFILE_JSON;

// The locale variables SDL reads on Linux; a case sets the ones it names and clears the rest.
struct DeviceLocale {
    // A null pointer in either field means the variable is unset, which differs from a value such
    // as "C".
    const char* language = nullptr;
    const char* lang = nullptr;
};

// Changes the environment of the whole process, and the values stay after the test. LC_ALL and
// LC_MESSAGES rank above LANG in POSIX, so they are cleared to keep the machine's own locale out
// of the case.
void UseDeviceLocale(const DeviceLocale& locale) {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    // setenv needs a real string, so null is handled apart; the unset also removes what an earlier
    // case left behind.
    if (locale.language != nullptr) {
        ::setenv("LANGUAGE", locale.language, 1);
    } else {
        ::unsetenv("LANGUAGE");
    }
    if (locale.lang != nullptr) {
        ::setenv("LANG", locale.lang, 1);
    } else {
        ::unsetenv("LANG");
    }
}

// Fills the empty language of a profile: "languageId":"" becomes "languageId":"English". The
// profile must contain that empty field, because otherwise find returns npos and replace throws
// std::out_of_range.
std::string WithLanguage(const std::string& profileJson, const std::string& languageId) {
    std::string json = profileJson;
    const std::string empty = R"("languageId":"")";
    json.replace(json.find(empty), empty.size(), R"("languageId":")" + languageId + "\"");
    return json;
}

class GameManagerTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Boot loads a scene from the game's data, so the component types and the resource root
        // have to be in place before a test calls it.
        RegisterAllComponents(engine::ComponentRegistry::Instance());
        engine::Resources::SetRoot(TARNWICK_GAME_DATA);
    }

    // Loads the first scene and runs the frame in which the manager boots; with the scene flow
    // held, the first scene is all there is and notices show at once.
    GameManager& Boot(bool holdTheSceneFlow = false) {
        scenes().LoadScene("Init");
        if (holdTheSceneFlow) {
            // Has to come between the load and the first frame: earlier there is no such object to
            // find, and later the scene flow would already have run.
            scenes().FindGameObject("ScenesFlowManager")->SetActive(false);
        }
        RunFrames(1);
        GameManager* manager = GameManager::instance();
        EXPECT_NE(manager, nullptr);
        // The app catches exceptions thrown during a frame, so one from the boot would go
        // unnoticed without this check.
        EXPECT_TRUE(app->caughtExceptions().empty());
        return *manager;
    }

    // Must run before Boot to have an effect, since the manager reads the profile there. Binary
    // mode keeps the bytes as given, with the byte order mark first and a newline last, and the
    // temporary stream closes the file at the end of the statement.
    void WriteProfile(const std::string& json) const {
        std::ofstream(folder / "json_savegame", std::ios::binary) << testing::BOM << json << '\n';
    }
    // Returns nothing when there is no save file, which is how tests show that no save took place.
    // Otherwise the text is read and written again by the serializer, so the result is in its own
    // form; the file must hold a profile the serializer can read.
    std::optional<std::string> SavedProfile() const {
        std::ifstream file(folder / "json_savegame", std::ios::binary);
        if (!file) {
            return std::nullopt;
        }
        std::string text(std::istreambuf_iterator<char>(file), {});
        return JsonGameSerializer::Serialize(*JsonGameSerializer::Deserialize(text));
    }
    // The saved profile as data, for checks of single fields. It reads the file anew on each call,
    // so it shows the latest save, and it is empty when there is no file.
    std::optional<LocalPlayerData> SavedRecord() const {
        const std::optional<std::string> json = SavedProfile();
        return json ? JsonGameSerializer::Deserialize(*json) : std::nullopt;
    }

    // Declared ahead of the reference below, which is bound to this object's path and needs it to
    // exist first.
    testing::TestDataFolder dataFolder{"tarnwick-boot"};
    const std::filesystem::path& folder = dataFolder.path();
};

// A device and a stored language with the language the boot should settle on. A null
// storedLanguageId means that no profile is written and the game starts as on its first run.
struct LanguageCase {
    const char* name;
    DeviceLocale device;
    const char* storedLanguageId;
    const char* expectedLanguageId;
};

// GoogleTest finds this by its name and prints the case's name when it fails.
void PrintTo(const LanguageCase& languageCase, std::ostream* os) {
    *os << languageCase.name;
}

class GameManagerLanguageTest : public GameManagerTest,
                                public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(GameManagerLanguageTest, BootSettlesTheProfileLanguageAndLogsIt) {
    const LanguageCase& languageCase = GetParam();
    // Set before Boot, because the device's languages are looked at while the manager boots.
    UseDeviceLocale(languageCase.device);
    if (languageCase.storedLanguageId != nullptr) {
        WriteProfile(WithLanguage(FRESH_PROFILE_JSON, languageCase.storedLanguageId));
    }
    // Opened before Boot so that it catches the language line logged there.
    engine::LogCapture log;

    GameManager& manager = Boot();

    // For example, LANGUAGE "sw:en_US" with LANG "C" gives English: the first entry is not
    // offered, so the next one decides. A device with nothing on offer, such as "it_IT.UTF-8",
    // falls back to Spanish, and a stored language beats the device.
    EXPECT_EQ(manager.localPlayer->GetLanguageId(),
              std::optional<std::string>(languageCase.expectedLanguageId));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             std::string("Current Language:") + languageCase.expectedLanguageId));
    // Only the cases without a stored language can fail here. In the others the test wrote the
    // file itself, so finding it says nothing about a save.
    EXPECT_FALSE(SavedProfile().has_value() && languageCase.storedLanguageId == nullptr)
        << "the language a boot chooses waits for the next save";
}

INSTANTIATE_TEST_SUITE_P(
    Devices, GameManagerLanguageTest,
    ::testing::Values(
        LanguageCase{"EnglishDevicePicksEnglish", {nullptr, "en_GB.UTF-8"}, nullptr, "English"},
        LanguageCase{"FirstNamedPreferenceWins", {"sw:en_US", "C"}, nullptr, "English"},
        LanguageCase{"NoDeviceLanguageGivesSpanish", {nullptr, "C"}, nullptr, "Spanish"},
        LanguageCase{"NoLocaleAtAllGivesSpanish", {nullptr, nullptr}, nullptr, "Spanish"},
        LanguageCase{
            "LanguageNotOfferedGivesSpanish", {nullptr, "it_IT.UTF-8"}, nullptr, "Spanish"},
        LanguageCase{"FrenchDevicePicksFrench", {nullptr, "fr_FR.UTF-8"}, nullptr, "French"},
        LanguageCase{"GermanDevicePicksGerman", {nullptr, "de_AT.UTF-8"}, nullptr, "German"},
        LanguageCase{
            "BrazilianDevicePicksPortuguese", {nullptr, "pt_BR.UTF-8"}, nullptr, "Portuguese"},
        LanguageCase{"EgyptianDevicePicksArabic", {nullptr, "ar_EG.UTF-8"}, nullptr, "Arabic"},
        LanguageCase{"SpanishDevicePicksSpanish", {nullptr, "es_MX.UTF-8"}, nullptr, "Spanish"},
        LanguageCase{"StoredLanguageWins", {nullptr, "en_US.UTF-8"}, "Spanish", "Spanish"},
        LanguageCase{
            "StoredLanguageWinsOnASpanishDevice", {nullptr, "es_ES.UTF-8"}, "English", "English"}),
    [](const ::testing::TestParamInfo<LanguageCase>& caseInfo) { return caseInfo.param.name; });

TEST_F(GameManagerTest, BootReadsTheProfileAndMutesTheChannelsItsSettingsTurnOff) {
    std::string json = WithLanguage(FRESH_PROFILE_JSON, "English");
    // The 14 is the length of "musicOn":true with its quotes, so exactly the old field is
    // replaced.
    json.replace(json.find(R"("musicOn":true)"), 14, R"("musicOn":false)");
    WriteProfile(json);

    GameManager& manager = Boot();

    EXPECT_FALSE(manager.localPlayer->playerSettings.musicOn);
    ASSERT_NE(AudioManager::instance(), nullptr);
    const auto& channels = AudioManager::instance()->channels;
    EXPECT_TRUE(channels.at(EAudioChannelType::Music).IsMuted());
    EXPECT_FALSE(channels.at(EAudioChannelType::Sfx).IsMuted());
    // Muting leaves the channel's volume at 0.2 and does not set it to 0, so the volume is still
    // there when the music is turned on again.
    EXPECT_FLOAT_EQ(channels.at(EAudioChannelType::Music).channelSettings.GetVolume(), 0.2f);
    // The fresh profile holds no game, so there is none to continue.
    EXPECT_FALSE(manager.HasPendingGameSession());
}

// A session finished with the given results, against high scores of day 30, growth 2 and
// public opinion 60.
void FinishGame(LocalPlayer& player, std::int32_t day, std::int32_t growthRate,
                std::int32_t publicOpinion) {
    // The tests below vary the results around these records. Fewer days are better, so 29 beats
    // 30, while public opinion has to rise, so 61 beats 60; an equal value is no improvement.
    player.highScore.day = 30;
    player.highScore.growthRate = 2;
    player.highScore.publicOpinion = 60;
    // Replaces whatever session the player had with a new one, so nothing from the boot takes part
    // in the comparison.
    player.gameSession = std::make_unique<GameSession>();
    player.gameSession->day = day;
    player.gameSession->growthRate = growthRate;
    player.gameSession->publicOpinion = publicOpinion;
}

TEST_F(GameManagerTest, AVictoryThatImprovesOnlyPublicOpinionSavesWithoutADayHighScore) {
    GameManager& manager = Boot();
    // The day and growth equal the records and opinion is one above, so opinion alone must cause
    // the update.
    FinishGame(*manager.localPlayer, 30, 2, 61);

    EXPECT_TRUE(manager.TryUpdateHighScore());

    EXPECT_FALSE(manager.HasNewDayHighScore());
    // The test never calls SavePlayer, so a file here shows that TryUpdateHighScore saved the new
    // record itself.
    const std::optional<LocalPlayerData> saved = SavedRecord();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->highScoreData->publicOpinion, 61);
    EXPECT_EQ(saved->highScoreData->day, 30);
}

TEST_F(GameManagerTest, AVictoryThatImprovesNothingDoesNotSave) {
    GameManager& manager = Boot();
    // All three results equal the records, the edge at which nothing counts as better and no file
    // may appear.
    FinishGame(*manager.localPlayer, 30, 2, 60);

    EXPECT_FALSE(manager.TryUpdateHighScore());

    EXPECT_FALSE(manager.HasNewDayHighScore());
    EXPECT_FALSE(SavedProfile().has_value());
}

TEST_F(GameManagerTest, AFasterVictoryIsANewDayHighScore) {
    GameManager& manager = Boot();
    // One better result is enough: the day beats the record by one although opinion, at 10, is far
    // below 60.
    FinishGame(*manager.localPlayer, 29, 5, 10);

    EXPECT_TRUE(manager.TryUpdateHighScore());

    EXPECT_TRUE(manager.HasNewDayHighScore());
    EXPECT_EQ(SavedRecord()->highScoreData->day, 29);
}

TEST_F(GameManagerTest, ALanguagePickedOnTheBusIsTakenOnTheNextFrameAndSaved) {
    // A device without a language starts the game in Spanish, so the later change to English can
    // be seen.
    UseDeviceLocale({nullptr, "C"});
    GameManager& manager = Boot();
    const auto english = XmlModelManager::instance().FindModel<LocalizationXmlModel>(11);
    ASSERT_NE(english, nullptr);

    // Broadcast puts the event in a queue and the manager pumps the bus once a frame, which is why
    // the language is checked both before and after RunFrames.
    Messages::Broadcast(nullptr, LanguageSelectedEvent::CreateInstance(english));
    EXPECT_EQ(manager.localPlayer->GetLanguageId(), std::optional<std::string>("Spanish"))
        << "queued, not yet delivered";
    RunFrames(1);

    EXPECT_EQ(manager.localPlayer->GetLanguageId(), std::optional<std::string>("English"));
    // The profile was not written at boot, so the file comes from the manager's handling of the
    // event.
    ASSERT_TRUE(SavedRecord().has_value());
    EXPECT_EQ(SavedRecord()->playerSettingsData->languageId, std::optional<std::string>("English"));
}

TEST_F(GameManagerTest, ABackgroundSaveRepeatsTheLastSavePointWithTheCurrentSettings) {
    GameManager& manager = Boot();
    LocalPlayer& player = *manager.localPlayer;

    // No profile was read and none saved so far, so there is no save point to repeat and no file
    // is made.
    engine::AppLifecycle::Notify(engine::AppLifecycleEvent::EnteringBackground);
    EXPECT_FALSE(SavedProfile().has_value()) << "nothing was saved yet, so nothing is repeated";

    FinishGame(player, 12, 3, 55);
    player.gameSession->patients = std::vector<std::int32_t>(110, 100);
    // This is the save point, with day 12, no games won and sound effects on. The three changes
    // that follow are made after it and are not saved by the test.
    manager.SavePlayer();
    player.gameSession->day = 13;
    player.statistics.IncreaseGamesWon();
    player.playerSettings.sfxOn = false;

    // Losing the focus triggers the same save as entering the background.
    engine::AppLifecycle::Notify(engine::AppLifecycleEvent::FocusLost);

    const std::optional<LocalPlayerData> saved = SavedRecord();
    ASSERT_TRUE(saved.has_value());
    // The saved file mixes two moments: the session and the statistics are those of the save
    // point, so day 12 and 0 wins, while the settings are the current ones, with sound effects
    // off.
    EXPECT_EQ(saved->gameSessionData->day, 12) << "the half-played day is not stored";
    EXPECT_EQ(saved->statisticsData->gamesWon, 0);
    EXPECT_FALSE(saved->playerSettingsData->sfxOn);
}

TEST_F(GameManagerTest, AStopSavesTheSettingsChangedSinceTheLastSave) {
    WriteProfile(WithLanguage(FRESH_PROFILE_JSON, "English"));
    GameManager& manager = Boot();
    // Changed without a save, so the setting can reach the file only through the stop.
    manager.localPlayer->playerSettings.skipIntro = true;

    // Destroying the app stops the manager, which saves once more. Here a profile was read at
    // boot, so there is something to write although SavePlayer was never called.
    app.reset();

    ASSERT_TRUE(SavedRecord().has_value());
    EXPECT_TRUE(SavedRecord()->playerSettingsData->skipIntro);
}

TEST_F(GameManagerTest, AProfileThatCannotBeReadIsNeverOverwritten) {
    // A link to itself where the save file should be: opening it fails with a file error, which
    // says nothing about the profile it may lead to another time.
    std::filesystem::create_symlink(folder / "json_savegame", folder / "json_savegame");
    engine::LogCapture log;

    GameManager& manager = Boot();
    manager.localPlayer->playerSettings.musicOn = false;
    // Two chances to overwrite the file: this direct save and the one made when the app stops.
    manager.SavePlayer();
    app.reset();

    // Saving would put a regular file in the link's place, so a link that is still there shows
    // that neither save wrote anything.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "json_savegame"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the profile could not be read"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not saving"));
}

TEST_F(GameManagerTest, AProfileOfANewerSaveFormatIsNeverOverwritten) {
    // As a later game would write it: a format this game does not know, and a new record.
    const std::string newer = R"({"gameSessionData":{"patients":[]},"seasonData":{"week":2},)"
                              R"("version":9})";
    WriteProfile(newer);
    engine::LogCapture log;

    GameManager& manager = Boot();
    // The file has a gameSessionData entry, but nothing from a format this game does not know is
    // offered as a game to continue.
    EXPECT_FALSE(manager.HasPendingGameSession());
    manager.localPlayer->playerSettings.musicOn = false;
    manager.SavePlayer();
    app.reset();

    // Compared as raw bytes and not through SavedProfile, which would need the serializer to read
    // this newer format.
    std::ifstream file(folder / "json_savegame", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), testing::BOM + newer + "\n");
    // A refused profile does not become the backup either.
    EXPECT_FALSE(std::filesystem::exists(folder / "json_backup_savegame"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "json_savegame holds a profile of save format 9, newer than the "
                             "formats up to 8 that this game reads"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not saving"));
}

// Puts a store double in the manager's place; it fails every write until told otherwise.
testing::FailingSaveGameStorage& FailEverySave(GameManager& manager) {
    // The double takes over the manager's real storage, so that writes can reach the disk once the
    // failure is cleared.
    auto storage =
        std::make_unique<testing::FailingSaveGameStorage>(std::move(manager.saveGameStorage));
    storage->failure = "Cannot write json_savegame.tmp: No space left on device";
    // Taken before the move below, which leaves the local pointer empty. The reference is good for
    // as long as the manager keeps this storage, so tests must not use it after stopping the app.
    testing::FailingSaveGameStorage& installed = *storage;
    manager.saveGameStorage = std::move(storage);
    return installed;
}

TEST_F(GameManagerTest, AFailedSaveIsToldOnceUntilASaveWorksAgain) {
    // The scene flow is held so that notices show at once and the checks need no scene change
    // first.
    GameManager& manager = Boot(true);
    testing::FailingSaveGameStorage& storage = FailEverySave(manager);
    ASSERT_NE(manager.noticeBanner.Get(), nullptr);
    NoticeBanner& notices = *manager.noticeBanner;
    engine::LogCapture log;

    manager.SavePlayer();
    EXPECT_EQ(notices.ShowingLocalizationId(), GameManager::SAVE_FAILED_NOTICE_ID);
    // Runs sixty frames for each second of display and two more to be past the end; a
    // displaySeconds of 4 would give 242 frames.
    RunFrames(static_cast<int>(notices.displaySeconds * 60.0f) + 2);
    ASSERT_FALSE(notices.IsShowing()) << "the notice went after its time";

    manager.SavePlayer();
    // The third attempt comes from the manager itself and not from a direct call, and it must stay
    // as quiet as the second.
    engine::AppLifecycle::Notify(engine::AppLifecycleEvent::FocusLost);
    EXPECT_FALSE(notices.IsShowing()) << "told once while the fault lasts";
    // The notice is held back, not the work: the three saves were each tried and each logged its
    // error.
    EXPECT_EQ(storage.writesAsked, 3) << "every save tried";
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No space left on device"), 3);

    // With no failure set, the next write goes through to the real storage and ends the fault,
    // which allows the notice to be shown again.
    storage.failure.reset();
    manager.SavePlayer();
    ASSERT_TRUE(SavedRecord().has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "the profile is saved again"));
    storage.failure = "Cannot replace json_savegame: No such file or directory";
    manager.SavePlayer();
    EXPECT_EQ(notices.ShowingLocalizationId(), GameManager::SAVE_FAILED_NOTICE_ID)
        << "a new fault after a save that worked is told again";
    // A failed write is handled by the manager and does not surface as an exception in the app's
    // frames.
    EXPECT_TRUE(app->caughtExceptions().empty());
}

// Where the data folder keeps its writes later (the web build's copy to IndexedDB), a copy the
// browser refuses is a failed save, told once until a copy is kept again.
TEST_F(GameManagerTest, ARefusedCopyOfTheDataFolderIsAFailedSaveToldOnce) {
    GameManager& manager = Boot(true);
    ASSERT_NE(manager.noticeBanner.Get(), nullptr);
    NoticeBanner& notices = *manager.noticeBanner;
    engine::LogCapture log;

    // No save is asked for in this test; the report that the copy was refused is enough to raise
    // the notice.
    engine::DataFolder::ReportKept(false, "QuotaExceededError: the quota has been exceeded");
    EXPECT_EQ(notices.ShowingLocalizationId(), GameManager::SAVE_FAILED_NOTICE_ID);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "the profile could not be saved (QuotaExceededError: the quota has "
                             "been exceeded)"));
    // Hidden by hand rather than by waiting, so that a notice seen after the next report would
    // have to be a new one.
    notices.Hide();

    engine::DataFolder::ReportKept(false, "QuotaExceededError");
    EXPECT_FALSE(notices.IsShowing()) << "told once while the fault lasts";
    // Both refusals are in the log, although the player was told of the first one only.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "QuotaExceededError"), 2);

    // A kept copy ends the fault just as a save that works does in the test above.
    engine::DataFolder::ReportKept(true, "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "the profile is saved again"));
    engine::DataFolder::ReportKept(false, "QuotaExceededError");
    EXPECT_EQ(notices.ShowingLocalizationId(), GameManager::SAVE_FAILED_NOTICE_ID)
        << "a new fault after a kept copy is told again";

    app.reset();
    // A new capture, because the earlier one already holds errors with this text. The count of 0
    // shows that the manager no longer listens to the data folder once the app has stopped.
    engine::LogCapture afterStop;
    engine::DataFolder::ReportKept(false, "QuotaExceededError");
    EXPECT_EQ(afterStop.Count(engine::LogLevel::Error, "QuotaExceededError"), 0)
        << "a stopped manager is told nothing";
}

TEST_F(GameManagerTest, AStopWritesTheLastSavePointEvenWhenItsOwnWriteFailed) {
    GameManager& manager = Boot();
    testing::FailingSaveGameStorage& storage = FailEverySave(manager);
    LocalPlayer& player = *manager.localPlayer;
    FinishGame(player, 12, 3, 55);
    player.gameSession->patients = std::vector<std::int32_t>(110, 100);
    // The write fails, but the state of day 12 is still remembered as the last save point. The day
    // is then moved to 13 so that the two can be told apart.
    manager.SavePlayer();
    player.gameSession->day = 13;
    // Makes sure nothing reached the disk, so the file found at the end can only come from the
    // stop.
    ASSERT_FALSE(SavedProfile().has_value());

    // Has to happen before the reset, because the stop makes its write through this same storage
    // and the reference must not be used afterwards.
    storage.failure.reset();
    app.reset();

    const std::optional<LocalPlayerData> saved = SavedRecord();
    ASSERT_TRUE(saved.has_value()) << "the disk had room again at the stop";
    EXPECT_EQ(saved->gameSessionData->day, 12) << "the save point, not the half-played day";
}

TEST_F(GameManagerTest, ABackupThatCannotBeWrittenKeepsTheProfileReadAndSavesGoOn) {
    std::string json = WithLanguage(FRESH_PROFILE_JSON, "English");
    json.replace(json.find(R"("musicOn":true)"), 14, R"("musicOn":false)");
    WriteProfile(json);
    // A folder that is not empty stands where the backup file belongs, so the backup can neither
    // be written there nor moved over it.
    std::filesystem::create_directories(folder / "json_backup_savegame" / "inside");
    engine::LogCapture log;

    GameManager& manager = Boot();

    EXPECT_EQ(manager.localPlayer->GetLanguageId(), std::optional<std::string>("English"));
    EXPECT_FALSE(manager.localPlayer->playerSettings.musicOn);
    // The missing backup is only a warning. The profile itself was read, so unlike an unreadable
    // one it stays open for saving.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "The backup json_backup_savegame cannot be written"));
    manager.localPlayer->playerSettings.skipIntro = true;
    manager.SavePlayer();
    ASSERT_TRUE(SavedRecord().has_value());
    EXPECT_TRUE(SavedRecord()->playerSettingsData->skipIntro);
    // The music setting came from the file and was not touched afterwards, so finding it still off
    // shows that the save carried on from the profile as read and not from a new one.
    EXPECT_FALSE(SavedRecord()->playerSettingsData->musicOn);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
}

}  // namespace
}  // namespace tarnwick
