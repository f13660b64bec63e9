#pragma once

// Helpers for tests that run the tarnwick executable itself: a copy of the game's data folder
// that a test may damage, and the profile a run left behind, read as the game reads it.

#include "player/JsonGameSerializer.h"
#include "player/LocalSaveGameStorage.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

namespace tarnwick::testing {

// A folder of the running test's own, removed with the object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix) {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');
        path_ = std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The build's game data folder mirrored with links, so a case can remove or rewrite a file of
// its copy without touching the build.
class GameDataCopy {
public:
    explicit GameDataCopy(const std::filesystem::path& folder) : root_(folder) {
        const std::filesystem::path source = TARNWICK_GAME_DATA;
        std::filesystem::create_directories(root_);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
            const std::filesystem::path target =
                root_ / std::filesystem::relative(entry.path(), source);
            if (entry.is_directory()) {
                std::filesystem::create_directories(target);
            } else {
                std::filesystem::create_symlink(std::filesystem::absolute(entry.path()), target);
            }
        }
    }

    const std::filesystem::path& root() const { return root_; }
    std::string Read(const std::string& relativePath) const {
        std::ifstream file(root_ / relativePath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    void Remove(const std::string& relativePath) const {
        ASSERT_TRUE(std::filesystem::remove(root_ / relativePath)) << relativePath;
    }
    void Write(const std::string& relativePath, const std::string& contents) const {
        std::filesystem::remove(root_ / relativePath);
        std::ofstream(root_ / relativePath, std::ios::binary) << contents;
    }

private:
    std::filesystem::path root_;
};

inline std::string ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

// The profile in the save file of `dataFolder`, read as the game reads its first line; none
// when the file is missing or does not hold a profile.
inline std::optional<LocalPlayerData> ReadSaveFile(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) {
        return std::nullopt;
    }
    const auto lines = LocalSaveGameStorage::SplitLines(ReadWholeFile(file));
    if (lines.empty()) {
        return std::nullopt;
    }
    return JsonGameSerializer::Deserialize(lines.front());
}

inline std::optional<LocalPlayerData> ReadSavedProfile(const std::filesystem::path& dataFolder) {
    return ReadSaveFile(dataFolder / JsonGameSerializer::SAVE_GAME_FILE);
}

}  // namespace tarnwick::testing
