#include "SaveTestSupport.h"
#include "platform/log/LogCapture.h"
#include "player/JsonGameSerializer.h"
#include "player/LocalSaveGameStorage.h"
#include "player/SaveGameStorageError.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace tarnwick::testing {
namespace {

constexpr const char* SAVE = JsonGameSerializer::SAVE_GAME_FILE;
constexpr const char* BACKUP = JsonGameSerializer::SAVE_GAME_BACKUP_FILE;

class SaveGameReadTest : public SaveFolderTest {
protected:
    LocalSaveGameStorage storage;
    JsonGameSerializer serializer;
    engine::LogCapture log;
};

TEST_F(SaveGameReadTest, WritingTheProfileReplacesOnlyTheSaveWithItsExactText) {
    WriteRaw(BACKUP, "untouched");
    serializer.WriteSaveGameData(storage, FreshProfile());
    EXPECT_EQ(ReadRaw(SAVE), BOM + FRESH_PROFILE_JSON + "\n");
    serializer.WriteSaveGameData(storage, GameInProgress());
    EXPECT_EQ(ReadRaw(SAVE), BOM + GAME_IN_PROGRESS_JSON + "\n");
    EXPECT_EQ(ReadRaw(BACKUP), "untouched");
}

TEST_F(SaveGameReadTest, ASuccessfulReadUsesTheFirstLineAndCopiesItToTheBackup) {
    const std::vector<std::string> files = {
        GAME_IN_PROGRESS_JSON,
        BOM + GAME_IN_PROGRESS_JSON + "\n",
        GAME_IN_PROGRESS_JSON + "\r\n{\"statisticsData\":{\"gamesWon\":99}}\ntrailing words",
    };
    for (const std::string& file : files) {
        WriteRaw(SAVE, file);
        WriteRaw(BACKUP, FRESH_PROFILE_JSON);
        EXPECT_EQ(serializer.ReadSaveGameData(storage), GameInProgress());
        EXPECT_EQ(ReadRaw(BACKUP), BOM + GAME_IN_PROGRESS_JSON + "\n");
        EXPECT_EQ(ReadRaw(SAVE), file);
    }
    EXPECT_EQ(log.Entries().size(), 0U);
}

TEST_F(SaveGameReadTest, AMissingOrUnreadableSaveFallsBackToTheBackup) {
    const std::vector<std::pair<const char*, std::function<void()>>> saves = {
        {"missing", [] {}},
        {"empty", [this] { WriteRaw(SAVE, ""); }},
        {"only a byte-order mark", [this] { WriteRaw(SAVE, BOM + "\n"); }},
        {"truncated", [this] { WriteRaw(SAVE, BOM + GAME_IN_PROGRESS_JSON.substr(0, 180)); }},
        {"garbage", [this] { WriteRaw(SAVE, std::string("\x89PNG\r\n\x1a\n\0\0", 10)); }},
        {"not a profile", [this] { WriteRaw(SAVE, "[1,2,3]\n"); }},
        {"a folder", [this] { std::filesystem::create_directory(PathOf(SAVE)); }},
    };
    for (const auto& [name, makeSave] : saves) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(PathOf(SAVE));
        makeSave();
        const std::string saveBefore =
            std::filesystem::is_regular_file(PathOf(SAVE)) ? ReadRaw(SAVE) : std::string();
        storage.Write(BACKUP, GAME_IN_PROGRESS_JSON);
        log.Clear();

        EXPECT_EQ(serializer.ReadSaveGameData(storage), GameInProgress());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 "the profile is read from the backup json_backup_savegame"));
        EXPECT_EQ(ReadRaw(BACKUP), BOM + GAME_IN_PROGRESS_JSON + "\n");
        if (std::filesystem::is_regular_file(PathOf(SAVE))) {
            EXPECT_EQ(ReadRaw(SAVE), saveBefore);
        }
    }
}

TEST_F(SaveGameReadTest, WithNeitherFileReadableThereIsNoProfileAndNothingIsWritten) {
    EXPECT_EQ(serializer.ReadSaveGameData(storage), std::nullopt);
    EXPECT_EQ(Listing(), "");
    EXPECT_EQ(log.Entries().size(), 0U);

    WriteRaw(SAVE, GAME_IN_PROGRESS_JSON.substr(0, 40));
    WriteRaw(BACKUP, "{\"highScoreData\":");
    EXPECT_EQ(serializer.ReadSaveGameData(storage), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Neither json_savegame nor json_backup_savegame holds a profile"));
    EXPECT_EQ(ReadRaw(BACKUP), "{\"highScoreData\":");
}

TEST_F(SaveGameReadTest, AReadableSaveReplacesABrokenBackup) {
    storage.Write(SAVE, FRESH_PROFILE_JSON);
    WriteRaw(BACKUP, "garbage");
    EXPECT_EQ(JsonGameSerializer::Serialize(*serializer.ReadSaveGameData(storage)),
              FRESH_PROFILE_JSON);
    EXPECT_EQ(storage.Read(BACKUP), FRESH_PROFILE_JSON);
}

TEST_F(SaveGameReadTest, AStorageErrorReachesTheCallerWhenTheBackupCannotStandIn) {
    std::filesystem::create_directory(PathOf(SAVE));
    EXPECT_THROW(serializer.ReadSaveGameData(storage), SaveGameStorageError);
    WriteRaw(BACKUP, "garbage");
    EXPECT_THROW(serializer.ReadSaveGameData(storage), SaveGameStorageError);
}

TEST_F(SaveGameReadTest, AProfileOfANewerFormatIsNeitherReadNorReplacedByTheOtherFile) {
    const std::string newer = BOM + R"({"gameSessionData":{"day":"3rd"},"version":3})" + "\n";
    const std::string older = BOM + FRESH_PROFILE_JSON + "\n";
    const std::vector<std::tuple<const char*, std::string, std::string>> cases = {
        {SAVE, newer, older},
        {BACKUP, "", newer},
        {BACKUP, "garbage", newer},
    };
    for (const auto& [newerFile, save, backup] : cases) {
        SCOPED_TRACE(std::string("newer ") + newerFile + ", save \"" + save + "\"");
        WriteRaw(SAVE, save);
        WriteRaw(BACKUP, backup);
        try {
            serializer.ReadSaveGameData(storage);
            ADD_FAILURE() << "read";
        } catch (const SaveGameStorageError& error) {
            EXPECT_EQ(error.what(), std::string(newerFile) +
                                        " holds a profile of save format 3, newer than the "
                                        "formats up to 2 that this game reads");
        }
        EXPECT_EQ(ReadRaw(SAVE), save);
        EXPECT_EQ(ReadRaw(BACKUP), backup);
    }
}

TEST_F(SaveGameReadTest, DeletingTheSaveGameRemovesTheSaveAndTheBackup) {
    serializer.WriteSaveGameData(storage, GameInProgress());
    ASSERT_TRUE(serializer.ReadSaveGameData(storage).has_value());
    WriteRaw("tarnwick.log", "kept");
    serializer.DeleteSaveGame(storage);
    EXPECT_EQ(Listing(), "tarnwick.log ");
    serializer.DeleteSaveGame(storage);
    EXPECT_EQ(serializer.ReadSaveGameData(storage), std::nullopt);
}

}  // namespace
}  // namespace tarnwick::testing
