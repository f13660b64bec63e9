/*
 * Runs LocalSaveGameStorage against a real folder and checks both what it returns and what it
 * leaves on disk. The tests plant raw bytes, folders, pipes and links with the fixture's helpers,
 * call the storage, then inspect the folder through ReadRaw, KindAt and Listing. A write puts the
 * text between a byte-order mark and a newline and reaches the save by way of a ".tmp" neighbour,
 * so many cases concern what sits at that second name. Failures come in two sorts:
 * SaveGameDamagedError for something that cannot be a save, SaveGameStorageError for a file or
 * folder that cannot be opened or made. The last test kills a writing process to show that a save
 * is replaced whole.
 */
#include "SaveTestSupport.h"
#include "player/LocalSaveGameStorage.h"
#include "player/SaveGameDamagedError.h"
#include "support/HangGuard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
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

    // The longer text goes first so that a write which failed to shorten the file would leave its
    // tail behind the second text.
    storage.Write("json_savegame", "a much longer first text");
    storage.Write("json_savegame", "{\"short\":1}");
    EXPECT_EQ(ReadRaw("json_savegame"), BOM + "{\"short\":1}\n");
    EXPECT_EQ(storage.Read("json_savegame"), "{\"short\":1}");
    // Listing puts a space after each name; a single entry shows that no temporary outlived the
    // writes.
    EXPECT_EQ(Listing(), "json_savegame ");
}

TEST_F(LocalSaveGameStorageTest, ReadsTheFirstLineOfWhateverTheFileHolds) {
    // No line at all (nullopt) differs from an empty first line (""): an empty file or a lone mark
    // gives the former, a lone newline the latter. Only one leading mark is dropped, so a second
    // one stays in the text. The case with a zero byte passes its lengths explicitly, since a
    // plain literal would end at "a".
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
    // The mark is dropped, then CR LF ends "a", CR LF ends an empty line, CR ends "b", LF ends
    // "c", LF ends another empty line, and "d" counts although nothing ends it.
    EXPECT_EQ(LocalSaveGameStorage::SplitLines(BOM + "a\r\n\r\nb\rc\n\nd"),
              Lines({"a", "", "b", "c", "", "d"}));
    // Read as CR, CR LF, LF: three line ends and so three empty lines, with no fourth after the
    // last one.
    EXPECT_EQ(LocalSaveGameStorage::SplitLines("\r\r\n\n"), Lines({"", "", ""}));
    EXPECT_EQ(LocalSaveGameStorage::SplitLines("x" + BOM), Lines({"x" + BOM}));
}

TEST_F(LocalSaveGameStorageTest, DeleteRemovesTheFileAndAnyLeftoverTemporary) {
    LocalSaveGameStorage storage;
    storage.Write("json_savegame", "{}");
    WriteRaw("json_savegame.tmp", "half a sa");
    WriteRaw("other", "kept");
    storage.Delete("json_savegame");
    // Deleting a file that does not exist has to be quiet: an exception here would fail the test.
    storage.Delete("never_written");
    EXPECT_EQ(Listing(), "other ");
    EXPECT_EQ(storage.Read("json_savegame"), std::nullopt);
}

TEST_F(LocalSaveGameStorageTest, AMissingDataFolderIsCreatedAndOneThatCannotBeFailsTheWrite) {
    LocalSaveGameStorage storage;
    // The storage was built while the folder existed, so the write itself has to create it again.
    std::filesystem::remove_all(folder);
    storage.Write("json_savegame", "{}");
    EXPECT_EQ(ReadRaw("json_savegame"), BOM + "{}\n");

    WriteRaw("blocker", "a file where a folder should be");
    // A regular file in the middle of the path makes the directory impossible to create, whatever
    // the user's permissions.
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
    // A folder at the temporary's name makes the write fail before the save is replaced, so the
    // old text must survive byte for byte.
    std::filesystem::create_directory(PathOf("json_savegame.tmp"));
    EXPECT_THROW(storage.Write("json_savegame", "next"), SaveGameStorageError);
    EXPECT_EQ(ReadRaw("json_savegame"), BOM + "previous\n");
}

// Whatever sits at the save's name, reading returns at once and takes no more than a save can
// hold: what cannot be a save is damaged, and a file right at the limit is still read.
TEST_F(LocalSaveGameStorageTest, AFileThatCannotBeASaveIsDamagedAndNeverReadWhole) {
    constexpr std::uintmax_t LIMIT = LocalSaveGameStorage::MAX_FILE_BYTES;
    int heldPipe = -1;
    const std::vector<std::pair<const char*, std::function<void()>>> damaged = {
        {"a folder", [this] { MakeFolder("json_savegame"); }},
        {"a named pipe", [this] { MakeNamedPipe("json_savegame"); }},
        {"a named pipe a writer holds open",
         [&] {
             MakeNamedPipe("json_savegame");
             // Opening the pipe for both reading and writing does not wait for a second party on
             // Linux. While this descriptor stays open the pipe has a writer, so a blocking read
             // would neither get data nor reach the end of the file.
             heldPipe = ::open(PathOf("json_savegame").c_str(), O_RDWR | O_CLOEXEC);
             ASSERT_GE(heldPipe, 0);
         }},
        {"a link to a device", [this] { MakeLink("json_savegame", "/dev/null"); }},
        {"a sparse file of 1.5 GB", [this] { MakeSparseFile("json_savegame", 1536ULL << 20); }},
        {"one byte over the limit", [this] { MakeSparseFile("json_savegame", LIMIT + 1); }},
    };
    LocalSaveGameStorage storage;
    for (const auto& [name, makeFile] : damaged) {
        SCOPED_TRACE(name);
        // Clears the previous case, which may be a folder or a link; remove_all removes a link
        // itself and not its target.
        std::filesystem::remove_all(PathOf("json_savegame"));
        makeFile();
        const HangGuard guard(std::string("reading ") + name);
        EXPECT_THROW(storage.Read("json_savegame"), SaveGameDamagedError);
    }
    ::close(heldPipe);

    std::filesystem::remove_all(PathOf("json_savegame"));
    // Two braces plus LIMIT - 2 spaces make exactly LIMIT bytes. With no mark and no newline, the
    // whole file is the first line, so the size read back equals the limit.
    WriteRaw("json_savegame", "{}" + std::string(LIMIT - 2, ' '));
    EXPECT_EQ(storage.Read("json_savegame").value_or("").size(), LIMIT);
}

TEST_F(LocalSaveGameStorageTest, AFileThatCannotBeOpenedFailsTheReadWithoutBeingDamaged) {
    // A link that points to itself can never be resolved, so the open fails and the contents stay
    // unknown.
    MakeLink("json_savegame", PathOf("json_savegame"));
    LocalSaveGameStorage storage;
    try {
        storage.Read("json_savegame");
        FAIL() << "a link to itself was read";
    } catch (const SaveGameDamagedError& error) {
        // This handler stands before the more general one so that a damaged error is reported as a
        // failure even if it is also a SaveGameStorageError.
        FAIL() << "a file that cannot be opened is not known to be damaged: " << error.what();
    } catch (const SaveGameStorageError& error) {
        EXPECT_NE(std::string(error.what()).find("json_savegame"), std::string::npos);
    }
}

// A save kept elsewhere behind a link is read through it; the next write puts a file of the
// game's own in the link's place and leaves the file it pointed to as it was.
TEST_F(LocalSaveGameStorageTest, ASaveBehindALinkIsReadAndTheNextWriteReplacesOnlyTheLink) {
    WriteRaw("elsewhere", BOM + "linked\n");
    MakeLink("json_savegame", PathOf("elsewhere"));
    LocalSaveGameStorage storage;
    EXPECT_EQ(storage.Read("json_savegame"), "linked");
    storage.Write("json_savegame", "written");
    // 3 bytes of mark, 7 of "written" and 1 newline make 11; "file" rather than "link" shows that
    // the link was replaced.
    EXPECT_EQ(KindAt("json_savegame"), "file 11");
    EXPECT_EQ(ReadRaw("elsewhere"), BOM + "linked\n");
}

// Whatever a kill left or someone planted at the temporary's name, the write goes to the save
// alone: a link there is removed, never written through, and nothing is left behind.
TEST_F(LocalSaveGameStorageTest, AWriteNeverGoesThroughWhatSitsAtTheTemporaryName) {
    // The two links fail differently if written through: the first would change "victim", the
    // second would create "planted", which Listing would then show.
    const std::vector<std::pair<const char*, std::function<void()>>> leftovers = {
        {"a half-written temporary", [this] { WriteRaw("json_savegame.tmp", BOM + "half a"); }},
        {"a link to another file", [this] { MakeLink("json_savegame.tmp", PathOf("victim")); }},
        {"a link to no file", [this] { MakeLink("json_savegame.tmp", PathOf("planted")); }},
    };
    LocalSaveGameStorage storage;
    for (const auto& [name, leave] : leftovers) {
        SCOPED_TRACE(name);
        WriteRaw("victim", "precious");
        leave();
        // The case's name doubles as the text, so every round writes something different and a
        // stale save cannot pass.
        storage.Write("json_savegame", name);
        EXPECT_EQ(KindAt("json_savegame"),
                  "file " + std::to_string(BOM.size() + std::strlen(name) + 1));
        EXPECT_EQ(storage.Read("json_savegame"), name);
        EXPECT_EQ(ReadRaw("victim"), "precious");
        EXPECT_EQ(Listing(), "json_savegame victim ");
    }
}

TEST_F(LocalSaveGameStorageTest, RenameMovesAnyKindOfFileOverWhateverWasAtTheNewName) {
    struct Kind {
        const char* name;
        std::function<void(const std::string&)> make;
        std::string seenAs;
    };
    const std::vector<Kind> kinds = {
        {"a file", [this](const std::string& file) { WriteRaw(file, "text"); }, "file 4"},
        {"a folder", [this](const std::string& file) { MakeFolder(file); }, "folder"},
        {"a named pipe", [this](const std::string& file) { MakeNamedPipe(file); }, "named pipe"},
        {"a link", [this](const std::string& file) { MakeLink(file, PathOf("victim")); }, "link"},
    };
    WriteRaw("victim", "precious");
    LocalSaveGameStorage storage;
    // All 16 pairs are tried, including a folder over a file and a file over a folder, which a
    // bare POSIX rename refuses.
    for (const Kind& before : kinds) {
        for (const Kind& moved : kinds) {
            SCOPED_TRACE(std::string(moved.name) + " over " + before.name);
            std::filesystem::remove_all(PathOf("aside"));
            before.make("aside");
            moved.make("file");
            storage.Rename("file", "aside");
            EXPECT_EQ(KindAt("file"), "missing");
            EXPECT_EQ(KindAt("aside"), moved.seenAs);
        }
    }
    storage.Rename("never_there", "aside");
    // The last pair moved a link over a link, so "link" here means that renaming a missing file
    // left the target alone.
    EXPECT_EQ(KindAt("aside"), "link");
    EXPECT_EQ(ReadRaw("victim"), "precious");
}

// A child process rewrites the save in a loop, cycling through versions of different sizes, and
// is killed at a random moment within its next two writes once its first one is done. Whatever
// the moment, the save reads back as one whole version.
TEST_F(LocalSaveGameStorageTest, AKillDuringAWriteLeavesACompleteSave) {
    std::vector<std::string> versions;
    for (int version = 0; version < 6; ++version) {
        LocalPlayerData data = GameInProgress();
        data.statisticsData->totGamesPlayed = version;
        // Sizes grow from no patients to 10000, and totGamesPlayed differs too, so no two versions
        // share a text and a mixture of two would match none.
        data.gameSessionData->patients.assign(static_cast<std::size_t>(version) * 2000, version);
        versions.push_back(JsonGameSerializer::Serialize(data));
    }
    LocalSaveGameStorage storage;
    const auto timingStart = std::chrono::steady_clock::now();
    for (const std::string& version : versions) {
        storage.Write(JsonGameSerializer::SAVE_GAME_FILE, version);
    }
    // The mean over the six writes sets the scale for the kill delays, which keeps them meaningful
    // on slow and fast disks alike.
    const auto writeTime = (std::chrono::steady_clock::now() - timingStart) / versions.size();
    const auto writeMicroseconds =
        std::chrono::duration_cast<std::chrono::microseconds>(writeTime).count();

    std::mt19937 random(7);
    // A mean of 300 microseconds gives delays from 0 to 601. The added 1 keeps the range from
    // shrinking to zero when the mean rounds down to 0.
    std::uniform_int_distribution<long> delayMicroseconds(0, 2 * writeMicroseconds + 1);
    std::vector<bool> seen(versions.size(), false);
    for (int kill = 0; kill < 200; ++kill) {
        int firstWriteDone[2];
        // The pipe tells the parent when the first write is done, so the delay counts from there
        // and not from the fork.
        ASSERT_EQ(pipe(firstWriteDone), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(firstWriteDone[0]);
            // No exception may leave the child's branch, or the child would carry on as a second
            // copy of the test run. It leaves through _exit, which skips exit handlers and does
            // not flush output buffers inherited from the parent.
            try {
                LocalSaveGameStorage writer;
                for (std::size_t i = 0;; ++i) {
                    writer.Write(JsonGameSerializer::SAVE_GAME_FILE, versions[i % versions.size()]);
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
        // The parent has to close its copy of the write end; otherwise the read below would wait
        // forever if the child died before signalling, instead of returning 0.
        close(firstWriteDone[1]);
        char done = 0;
        const ssize_t signalled = read(firstWriteDone[0], &done, 1);
        close(firstWriteDone[0]);
        if (signalled == 1) {
            usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child makes sure that it has stopped touching the folder before the save
        // is read. The folder is not cleaned between rounds, so the next child has to cope with
        // whatever this one left.
        ASSERT_EQ(waitpid(child, &status, 0), child);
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
