/*
 * Runs the file storage against a real folder and checks which bytes a write leaves, which line a
 * read returns, and what remains when a write fails or its process is killed. WriteRaw, ReadRaw
 * and Listing go around the storage, so the format on disk is checked apart from the code that
 * reads it back. A written text stands between a byte-order mark and a line feed, and Read removes
 * both. The name with .tmp added matters too: Delete clears it, and a folder of that name makes a
 * write fail.
 */
#include "SaveTestSupport.h"
#include "player/LocalSaveGameStorage.h"
#include "player/SaveGameStorageError.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace tarnwick::testing {
namespace {

using LocalSaveGameStorageTest = SaveFolderTest;

TEST_F(LocalSaveGameStorageTest, WritesOneLineWithAByteOrderMarkInTheDataFolder) {
    LocalSaveGameStorage storage;
    EXPECT_EQ(storage.dataPath, folder.string());
    EXPECT_EQ(storage.GetFilePath("json_savegame"), folder.string() + "/json_savegame");

    // The second text is shorter than the first, so old bytes left behind it would show. The
    // listing afterwards also proves that no temporary file remains.
    storage.Write("json_savegame", "a much longer first text");
    storage.Write("json_savegame", "{\"short\":1}");
    EXPECT_EQ(ReadRaw("json_savegame"), BOM + "{\"short\":1}\n");
    EXPECT_EQ(storage.Read("json_savegame"), "{\"short\":1}");
    EXPECT_EQ(Listing(), "json_savegame ");
}

TEST_F(LocalSaveGameStorageTest, ReadsTheFirstLineOfWhateverTheFileHolds) {
    // A file without any line gives none, while a lone line feed holds one line that is empty.
    // Only one byte-order mark is removed, so a second one belongs to the text. A NUL is an
    // ordinary character and does not end the line.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"", std::nullopt},
        {BOM, std::nullopt},
        {"\n", ""},
        {"text", "text"},
        {BOM + "text\n", "text"},
        {"first\nsecond\n", "first"},
        {"first\r\nsecond", "first"},
        {"first\rsecond", "first"},
        {BOM + BOM + "x", BOM + "x"},
        {std::string("a\0b\n", 4), std::string("a\0b", 3)},
    };
    LocalSaveGameStorage storage;
    for (const auto& [bytes, firstLine] : cases) {
        WriteRaw("file", bytes);
        EXPECT_EQ(storage.Read("file"), firstLine) << ::testing::PrintToString(bytes);
    }
    EXPECT_EQ(storage.Read("missing"), std::nullopt);
}

TEST_F(LocalSaveGameStorageTest, SplitsLinesAtLfCrAndCrLf) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(LocalSaveGameStorage::SplitLines(""), Lines());
    EXPECT_EQ(LocalSaveGameStorage::SplitLines(BOM + "a\r\n\r\nb\rc\n\nd"),
              Lines({"a", "", "b", "c", "", "d"}));
    // The breaks are CR, CR LF and LF, which makes three empty lines. The pair counts once, and
    // the last break does not open a fourth line.
    EXPECT_EQ(LocalSaveGameStorage::SplitLines("\r\r\n\n"), Lines({"", "", ""}));
    EXPECT_EQ(LocalSaveGameStorage::SplitLines("x" + BOM), Lines({"x" + BOM}));
}

TEST_F(LocalSaveGameStorageTest, DeleteRemovesTheFileAndAnyLeftoverTemporary) {
    LocalSaveGameStorage storage;
    storage.Write("json_savegame", "{}");
    WriteRaw("json_savegame.tmp", "half a sa");
    WriteRaw("other", "kept");
    storage.Delete("json_savegame");
    // Deleting a name that has no file must pass without an error.
    storage.Delete("never_written");
    EXPECT_EQ(Listing(), "other ");
    EXPECT_EQ(storage.Read("json_savegame"), std::nullopt);
}

TEST_F(LocalSaveGameStorageTest, AMissingDataFolderIsCreatedAndOneThatCannotBeFailsTheWrite) {
    LocalSaveGameStorage storage;
    // The folder goes away after the storage has been constructed, so the write itself has to
    // create it again.
    std::filesystem::remove_all(folder);
    storage.Write("json_savegame", "{}");
    EXPECT_EQ(ReadRaw("json_savegame"), BOM + "{}\n");

    WriteRaw("blocker", "a file where a folder should be");
    // No folder can be created below a regular file, so this path fails whatever the user's
    // permissions are.
    storage.dataPath = (folder / "blocker" / "data").string();
    try {
        storage.Write("json_savegame", "{}");
        FAIL() << "the write went through";
    } catch (const SaveGameStorageError& error) {
        EXPECT_STREQ(error.what(), ("Cant create directory at:" + storage.dataPath).c_str());
    }
}

TEST_F(LocalSaveGameStorageTest, AFailedWriteLeavesThePreviousFileWhole) {
    LocalSaveGameStorage storage;
    storage.Write("json_savegame", "previous");
    // A folder with the temporary file's name blocks the write, which must fail without having
    // touched the save.
    std::filesystem::create_directory(PathOf("json_savegame.tmp"));
    EXPECT_THROW(storage.Write("json_savegame", "next"), SaveGameStorageError);
    EXPECT_EQ(ReadRaw("json_savegame"), BOM + "previous\n");
}

TEST_F(LocalSaveGameStorageTest, AFileThatCannotBeReadFailsTheRead) {
    std::filesystem::create_directory(PathOf("json_savegame"));
    LocalSaveGameStorage storage;
    // A missing file reads as none, but something that exists and cannot be read as a file must
    // throw, so callers can tell the two apart.
    EXPECT_THROW(storage.Read("json_savegame"), SaveGameStorageError);
}

// A child process rewrites the save in a loop, cycling through versions of different sizes, and
// is killed at a random moment within its next two writes once its first one is done. Whatever
// the moment, the save reads back as one whole version.
TEST_F(LocalSaveGameStorageTest, AKillDuringAWriteLeavesACompleteSave) {
    // The versions hold 0 to 10000 patients in steps of 2000, and each has its own game count. All
    // texts therefore differ, and a surviving save can be matched to exactly one of them.
    std::vector<std::string> versions;
    for (int version = 0; version < 6; ++version) {
        LocalPlayerData data = GameInProgress();
        data.statisticsData->totGamesPlayed = version;
        data.gameSessionData->patients.assign(static_cast<std::size_t>(version) * 2000, version);
        versions.push_back(JsonGameSerializer::Serialize(data));
    }
    LocalSaveGameStorage storage;
    const auto timingStart = std::chrono::steady_clock::now();
    // This loop measures the average time of a write, from which the kill delays are derived.
    for (const std::string& version : versions) {
        storage.Write(JsonGameSerializer::SAVE_GAME_FILE, version);
    }
    const auto writeTime = (std::chrono::steady_clock::now() - timingStart) / versions.size();
    const auto writeMicroseconds =
        std::chrono::duration_cast<std::chrono::microseconds>(writeTime).count();

    std::mt19937 random(7);
    // With writes averaging 400 microseconds, for example, the delay lies between 0 and 801, which
    // spans about two writes.
    std::uniform_int_distribution<long> delayMicroseconds(0, 2 * writeMicroseconds + 1);
    // Marks which versions were found after a kill, so that the end of the test can tell whether
    // the kills were spread out.
    std::vector<bool> seen(versions.size(), false);
    for (int kill = 0; kill < 200; ++kill) {
        int firstWriteDone[2];
        ASSERT_EQ(pipe(firstWriteDone), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child leaves only through _exit or the kill, so it does not return into the test
        // framework and run the rest of the tests a second time.
        if (child == 0) {
            close(firstWriteDone[0]);
            try {
                LocalSaveGameStorage writer;
                for (std::size_t i = 0;; ++i) {
                    writer.Write(JsonGameSerializer::SAVE_GAME_FILE, versions[i % versions.size()]);
                    // The byte is sent after the first write only; from then on the child writes
                    // until it is killed.
                    if (i == 0) {
                        const char done = 1;
                        if (write(firstWriteDone[1], &done, 1) != 1) {
                            _exit(3);
                        }
                    }
                }
            } catch (...) {
                _exit(2);
            }
        }
        // The parent must give up its own writing end. Otherwise the read below would wait forever
        // if the child ended without sending its byte, instead of returning 0.
        close(firstWriteDone[1]);
        char done = 0;
        const ssize_t signalled = read(firstWriteDone[0], &done, 1);
        close(firstWriteDone[0]);
        if (signalled == 1) {
            usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child makes sure that it is gone before the save is read.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that ended through _exit was not stopped by a signal, and the status printed
        // here then carries its code, 2 or 3.
        ASSERT_TRUE(signalled == 1 && WIFSIGNALED(status))
            << "the writer stopped by itself, status " << status;

        const std::optional<std::string> text = storage.Read(JsonGameSerializer::SAVE_GAME_FILE);
        ASSERT_TRUE(text.has_value()) << "after kill " << kill;
        const auto found = std::find(versions.begin(), versions.end(), *text);
        ASSERT_NE(found, versions.end()) << "after kill " << kill << ": " << text->substr(0, 200);
        ASSERT_TRUE(JsonGameSerializer::Deserialize(*text).has_value());
        seen[static_cast<std::size_t>(found - versions.begin())] = true;
    }
    // The kills landed at different points of the writing, not always in the same write.
    EXPECT_GE(std::count(seen.begin(), seen.end(), true), 3);
}

}  // namespace
}  // namespace tarnwick::testing
