// Save files that no player makes, run through the real executable: a named pipe or a huge file
// where the save goes, a folder where the backup goes, a link planted at the save's temporary.
// Each time the game starts within its time, plays the profile that was saved (from the backup
// when the save is damaged, the damaged file kept aside), ends normally and leaves that profile
// in the save file with what the run changed (here the language asked for on the command line).

#include "GameProcess.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

namespace tarnwick::testing {
namespace {

constexpr const char* SAVE = JsonGameSerializer::SAVE_GAME_FILE;
constexpr const char* BACKUP = JsonGameSerializer::SAVE_GAME_BACKUP_FILE;
constexpr const char* DAMAGED = JsonGameSerializer::SAVE_GAME_DAMAGED_FILE;

// A profile with the intro seen and the tutorial done, in English.
const std::string PROFILE =
    R"({"playerSettingsData":{"skipIntro":true,"showTutorial":false,"musicOn":true,)"
    R"("sfxOn":true,"languageId":"English"}})";

struct Folders {
    std::filesystem::path profile;
    std::filesystem::path outside;

    void Write(const char* fileName, const std::string& text) const {
        std::ofstream(profile / fileName, std::ios::binary) << text << '\n';
    }
};

struct DamagedSaveCase {
    const char* name;
    std::function<void(const Folders&)> damage;
    std::string warning;
    // How json_savegame.damaged is found afterwards, by a check of its own; none for no file.
    std::function<bool(const std::filesystem::path&)> keptAside;
};

void PrintTo(const DamagedSaveCase& damagedCase, std::ostream* out) {
    *out << damagedCase.name;
}

class DamagedSaveTest : public ::testing::TestWithParam<DamagedSaveCase> {};

TEST_P(DamagedSaveTest, TheGameStartsOnTheSavedProfileAndSavesItAgain) {
    const ScratchFolder scratch("tarnwick-damaged-save");
    const Folders folders{scratch.path() / "profile", scratch.path() / "outside"};
    std::filesystem::create_directories(folders.profile);
    std::filesystem::create_directories(folders.outside);
    const std::filesystem::path victim = folders.outside / "victim";
    std::ofstream(victim, std::ios::binary) << "precious";
    GetParam().damage(folders);

    // Seven seconds of game time: past the logo, into the menu.
    ChildProcess game(TARNWICK_EXECUTABLE,
                      {"--headless", "--frames", "420", "--seed", "1", "--language", "French",
                       "--data-dir", folders.profile.string()},
                      scratch.path() / "output");
    const auto ending = game.Wait(std::chrono::seconds(60));

    ASSERT_TRUE(ending.has_value()) << "the game did not end:\n" << game.StandardError();
    ASSERT_TRUE(ending->exitCode.has_value())
        << "ended by signal " << ending->signal.value_or(0) << ": " << game.StandardError();
    EXPECT_EQ(*ending->exitCode, 0) << game.StandardError();
    EXPECT_EQ(game.StandardError().find("[error]"), std::string::npos) << game.StandardError();
    EXPECT_NE(game.StandardError().find(GetParam().warning), std::string::npos)
        << "no \"" << GetParam().warning << "\" in:\n"
        << game.StandardError();

    const std::optional<LocalPlayerData> saved = ReadSavedProfile(folders.profile);
    ASSERT_TRUE(saved.has_value()) << "no profile in the save file";
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::symlink_status(folders.profile / SAVE)));
    EXPECT_TRUE(saved->playerSettingsData->skipIntro) << "the saved profile, not a fresh one";
    EXPECT_EQ(saved->playerSettingsData->languageId, std::optional<std::string>("French"));
    EXPECT_EQ(ReadWholeFile(victim), "precious");
    if (GetParam().keptAside) {
        EXPECT_TRUE(GetParam().keptAside(folders.profile / DAMAGED));
    } else {
        EXPECT_FALSE(std::filesystem::exists(folders.profile / DAMAGED));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, DamagedSaveTest,
    ::testing::Values(
        DamagedSaveCase{
            "NamedPipeAtTheSave",
            [](const Folders& folders) {
                ASSERT_EQ(::mkfifo((folders.profile / SAVE).c_str(), 0600), 0);
                folders.Write(BACKUP, PROFILE);
            },
            "is kept as json_savegame.damaged",
            [](const std::filesystem::path& kept) { return std::filesystem::is_fifo(kept); }},
        DamagedSaveCase{"HugeSparseSave",
                        [](const Folders& folders) {
                            std::ofstream(folders.profile / SAVE);
                            std::filesystem::resize_file(folders.profile / SAVE, 1536ULL << 20);
                            folders.Write(BACKUP, PROFILE);
                        },
                        "is kept as json_savegame.damaged",
                        [](const std::filesystem::path& kept) {
                            return std::filesystem::file_size(kept) == 1536ULL << 20;
                        }},
        DamagedSaveCase{"FolderAtTheBackup",
                        [](const Folders& folders) {
                            folders.Write(SAVE, PROFILE);
                            std::filesystem::create_directories(folders.profile / BACKUP /
                                                                "inside");
                        },
                        "The backup json_backup_savegame cannot be written", nullptr},
        DamagedSaveCase{"LinkAtTheSaveTemporary",
                        [](const Folders& folders) {
                            folders.Write(SAVE, PROFILE);
                            std::filesystem::create_symlink(folders.outside / "victim",
                                                            folders.profile / "json_savegame.tmp");
                        },
                        "Current Language:French", nullptr}),
    [](const ::testing::TestParamInfo<DamagedSaveCase>& caseInfo) { return caseInfo.param.name; });

}  // namespace
}  // namespace tarnwick::testing
