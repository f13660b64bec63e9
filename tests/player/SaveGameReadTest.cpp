/*
 * Follows a profile through JsonGameSerializer and the files it keeps in a LocalSaveGameStorage
 * folder. A good save is read and copied to the backup; a missing or damaged one is replaced by
 * the backup, and damaged contents are moved aside first or last but never dropped. When neither
 * file yields a profile the read returns nullopt, and GetLastReadRecovery together with the log
 * tells a first start from a loss. Errors that do not prove damage, and profiles of a newer
 * format, reach the caller as SaveGameStorageError with the files left in place.
 */
#include "SaveTestSupport.h"
#include "platform/log/LogCapture.h"
#include "player/JsonGameSerializer.h"
#include "player/LocalSaveGameStorage.h"
#include "player/SaveGameStorageError.h"
#include "support/HangGuard.h"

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
constexpr const char* DAMAGED = JsonGameSerializer::SAVE_GAME_DAMAGED_FILE;

// GoogleTest builds a new fixture for each test, but within one test the serializer remembers its
// last recovery and the log keeps growing, so tests that loop clear the log before the read they
// examine.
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
    // The third file has a second line that is valid JSON with other statistics; it must affect
    // neither the profile nor the backup.
    const std::vector<std::string> files = {
        GAME_IN_PROGRESS_JSON,
        BOM + GAME_IN_PROGRESS_JSON + "\n",
        GAME_IN_PROGRESS_JSON + "\r\n{\"statisticsData\":{\"gamesWon\":99}}\ntrailing words",
    };
    for (const std::string& file : files) {
        WriteRaw(SAVE, file);
        // The backup begins as a different profile, so finding the game in progress there
        // afterwards proves that the read copied it.
        WriteRaw(BACKUP, FRESH_PROFILE_JSON);
        EXPECT_EQ(serializer.ReadSaveGameData(storage), GameInProgress());
        // The backup gets the storage's own framing, mark and newline, however the save was
        // framed; the save itself is not rewritten.
        EXPECT_EQ(ReadRaw(BACKUP), BOM + GAME_IN_PROGRESS_JSON + "\n");
        EXPECT_EQ(ReadRaw(SAVE), file);
    }
    EXPECT_EQ(log.Entries().size(), 0U);
}

// The cases run one after the other in the same folder, so each damaged save that is set aside
// replaces the one set aside before it: one is kept, the latest.
TEST_F(SaveGameReadTest, AMissingOrDamagedSaveFallsBackToTheBackupAndADamagedOneIsKeptAside) {
    struct SaveCase {
        const char* name;
        std::function<void()> makeSave;
        // How json_savegame.damaged looks afterwards; none when the save is not set aside.
        std::optional<std::string> keptAs;
    };
    // 3 bytes of mark and 180 of JSON give the 183 bytes expected below.
    const std::string truncated = BOM + GAME_IN_PROGRESS_JSON.substr(0, 180);
    // The order matters. A save that is not set aside stays on disk until the next case overwrites
    // it, while the folder and the pipe come after cases whose save was moved away, which leaves
    // the name free. The garbage passes its length of 10 because it ends in zero bytes.
    const std::vector<SaveCase> saves = {
        {"missing", [] {}, std::nullopt},
        {"empty", [this] { WriteRaw(SAVE, ""); }, std::nullopt},
        {"only a byte-order mark", [this] { WriteRaw(SAVE, BOM + "\n"); }, std::nullopt},
        {"truncated", [&] { WriteRaw(SAVE, truncated); }, "file 183"},
        {"garbage", [this] { WriteRaw(SAVE, std::string("\x89PNG\r\n\x1a\n\0\0", 10)); },
         "file 10"},
        {"a folder", [this] { MakeFolder(SAVE); }, "folder"},
        {"not a profile", [this] { WriteRaw(SAVE, "[1,2,3]\n"); }, "file 8"},
        {"a named pipe", [this] { MakeNamedPipe(SAVE); }, "named pipe"},
        {"a sparse file of 1.5 GB", [this] { MakeSparseFile(SAVE, 1536ULL << 20); },
         "file " + std::to_string(1536ULL << 20)},
    };
    // Carries the last expected damaged file from case to case: nothing for the first three, then
    // whatever was set aside most recently.
    std::optional<std::string> keptBefore;
    for (const SaveCase& save : saves) {
        SCOPED_TRACE(save.name);
        save.makeSave();
        storage.Write(BACKUP, GAME_IN_PROGRESS_JSON);
        const std::string kindBefore = KindAt(SAVE);
        // Only small regular files are compared byte by byte; reading the pipe could block and the
        // sparse file would fill memory. The first check also keeps file_size from being called on
        // a missing file, where it would throw.
        const bool smallFile = std::filesystem::is_regular_file(PathOf(SAVE)) &&
                               std::filesystem::file_size(PathOf(SAVE)) < 1024;
        const std::string bytesBefore = smallFile ? ReadRaw(SAVE) : std::string();
        log.Clear();

        {
            const HangGuard guard(std::string("reading a save that is ") + save.name);
            EXPECT_EQ(serializer.ReadSaveGameData(storage), GameInProgress());
        }
        EXPECT_EQ(serializer.GetLastReadRecovery(), ESaveGameRecovery::RESTORED_FROM_BACKUP);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 "the profile is read from the backup json_backup_savegame"));
        // The backup must come out unchanged: a damaged save is never copied over it.
        EXPECT_EQ(ReadRaw(BACKUP), BOM + GAME_IN_PROGRESS_JSON + "\n");
        if (save.keptAs) {
            keptBefore = save.keptAs;
            EXPECT_EQ(KindAt(SAVE), "missing") << "the backup stands in until the next save";
            EXPECT_TRUE(
                log.Contains(engine::LogLevel::Warning, "is kept as json_savegame.damaged"));
            if (smallFile) {
                EXPECT_EQ(ReadRaw(DAMAGED), bytesBefore);
            }
        } else {
            // A missing, empty or mark-only save holds nothing worth keeping, so it stays as it
            // was.
            EXPECT_EQ(KindAt(SAVE), kindBefore) << "nothing in it to keep";
        }
        EXPECT_EQ(KindAt(DAMAGED), keptBefore.value_or("missing"));
    }
    EXPECT_EQ(Listing(), "json_backup_savegame json_savegame.damaged ");
}

TEST_F(SaveGameReadTest, WithNeitherFileReadableAFreshProfileStartsAndADamagedSaveIsKept) {
    EXPECT_EQ(serializer.ReadSaveGameData(storage), std::nullopt);
    // With no files at all there was nothing to recover, so neither a warning nor RESET is due.
    EXPECT_EQ(serializer.GetLastReadRecovery(), ESaveGameRecovery::NONE) << "a first start";
    EXPECT_EQ(Listing(), "");
    EXPECT_EQ(log.Entries().size(), 0U);

    const std::string damaged = GAME_IN_PROGRESS_JSON.substr(0, 40);
    WriteRaw(SAVE, damaged);
    WriteRaw(BACKUP, "{\"highScoreData\":");
    EXPECT_EQ(serializer.ReadSaveGameData(storage), std::nullopt);
    EXPECT_EQ(serializer.GetLastReadRecovery(), ESaveGameRecovery::RESET);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Neither json_savegame nor json_backup_savegame holds a profile"));
    // Only the save is set aside; the broken backup stays under its own name.
    EXPECT_EQ(ReadRaw(BACKUP), "{\"highScoreData\":");
    EXPECT_EQ(ReadRaw(DAMAGED), damaged);
    EXPECT_EQ(KindAt(SAVE), "missing");

    // With no save, a backup that cannot be a save is no error either: the profile starts afresh.
    std::filesystem::remove(PathOf(BACKUP));
    // The save was moved aside by the read above, so this read finds no save and a folder as the
    // backup. That still counts as RESET, unlike a first start, because something was there.
    MakeFolder(BACKUP);
    log.Clear();
    EXPECT_EQ(serializer.ReadSaveGameData(storage), std::nullopt);
    EXPECT_EQ(serializer.GetLastReadRecovery(), ESaveGameRecovery::RESET);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "The backup json_backup_savegame cannot be used"));
}

TEST_F(SaveGameReadTest, AReadableSaveReplacesABrokenBackup) {
    storage.Write(SAVE, FRESH_PROFILE_JSON);
    WriteRaw(BACKUP, "garbage");
    EXPECT_EQ(JsonGameSerializer::Serialize(*serializer.ReadSaveGameData(storage)),
              FRESH_PROFILE_JSON);
    // The copy after a good read also repairs a backup that was unusable.
    EXPECT_EQ(storage.Read(BACKUP), FRESH_PROFILE_JSON);
}

// The real store with a folder where the backup goes, and a store whose disk is full when the
// backup is written: either way the profile read is the one played and saved.
TEST_F(SaveGameReadTest, ABackupThatCannotBeWrittenKeepsTheProfileReadAndSavesGoOn) {
    // A full disk for the backup alone: the save itself is written as usual.
    class FullDiskForTheBackup : public LocalSaveGameStorage {
    public:
        // Only the write of the backup throws; reads and all other writes go to the same data
        // folder as the fixture's storage.
        void Write(std::string_view fileName, std::string_view contents) override {
            if (fileName == BACKUP) {
                throw SaveGameStorageError("Cannot write " + GetFilePath(fileName) +
                                           ".tmp: No space left on device");
            }
            LocalSaveGameStorage::Write(fileName, contents);
        }
    };
    FullDiskForTheBackup fullDisk;
    // Each entry prepares its obstacle when called, not when listed, because the loop first
    // empties the folder in which the obstacle has to stand.
    const std::vector<std::pair<const char*, std::function<ISaveGameStorage&()>>> stores = {
        {"a folder at the backup",
         [this]() -> ISaveGameStorage& {
             MakeFolder(BACKUP);
             return storage;
         }},
        {"a full disk", [&]() -> ISaveGameStorage& { return fullDisk; }},
    };
    for (const auto& [name, prepare] : stores) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        storage.Write(SAVE, GAME_IN_PROGRESS_JSON);
        ISaveGameStorage& store = prepare();
        log.Clear();

        EXPECT_EQ(serializer.ReadSaveGameData(store), GameInProgress());
        // The profile came from the save itself, so a failed backup is worth a warning but is no
        // recovery.
        EXPECT_EQ(serializer.GetLastReadRecovery(), ESaveGameRecovery::NONE);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 "The backup json_backup_savegame cannot be written"));
        serializer.WriteSaveGameData(store, FreshProfile());
        EXPECT_EQ(ReadRaw(SAVE), BOM + FRESH_PROFILE_JSON + "\n");
    }
}

TEST_F(SaveGameReadTest, AStorageErrorReachesTheCallerWhenTheBackupCannotStandIn) {
    // A link to itself: opening it fails, which says nothing about what the save holds.
    MakeLink(SAVE, PathOf(SAVE));
    // At this point there is no backup at all; the second attempt below has one that cannot be
    // read. Returning nullopt in either case would start a fresh profile over a save that may be
    // whole.
    EXPECT_THROW(serializer.ReadSaveGameData(storage), SaveGameStorageError);
    WriteRaw(BACKUP, "garbage");
    EXPECT_THROW(serializer.ReadSaveGameData(storage), SaveGameStorageError);
    EXPECT_EQ(KindAt(SAVE), "link") << "a save that may be whole is never set aside";
}

TEST_F(SaveGameReadTest, AProfileOfANewerFormatIsNeitherReadNorReplacedByTheOtherFile) {
    // The error expected below speaks of the version, not of the session data that comes before it
    // in the text.
    const std::string newer = BOM + R"({"gameSessionData":{"day":"3rd"},"version":9})" + "\n";
    const std::string older = BOM + FRESH_PROFILE_JSON + "\n";
    // Each entry holds the file the error must name, the save's text and the backup's text. In the
    // first, a readable older backup must not stand in for the newer save; in the others, an
    // unusable save leads to a newer backup, and even the garbage save then stays in place.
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
            // ADD_FAILURE does not return, so the files are still compared and the remaining cases
            // still run.
            ADD_FAILURE() << "read";
        } catch (const SaveGameStorageError& error) {
            EXPECT_EQ(error.what(), std::string(newerFile) +
                                        " holds a profile of save format 9, newer than the "
                                        "formats up to 8 that this game reads");
        }
        EXPECT_EQ(ReadRaw(SAVE), save);
        EXPECT_EQ(ReadRaw(BACKUP), backup);
    }
}

TEST_F(SaveGameReadTest, DeletingTheSaveGameRemovesTheSaveAndTheBackup) {
    serializer.WriteSaveGameData(storage, GameInProgress());
    // The successful read is what creates the backup, so that the deletion has two files to
    // remove.
    ASSERT_TRUE(serializer.ReadSaveGameData(storage).has_value());
    WriteRaw("tarnwick.log", "kept");
    serializer.DeleteSaveGame(storage);
    EXPECT_EQ(Listing(), "tarnwick.log ");
    // A second deletion finds nothing and must not throw; the read after it shows that no backup
    // brings the profile back.
    serializer.DeleteSaveGame(storage);
    EXPECT_EQ(serializer.ReadSaveGameData(storage), std::nullopt);
}

}  // namespace
}  // namespace tarnwick::testing
