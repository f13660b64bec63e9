#pragma once

// Helpers for tests that run the tarnwick executable itself: a copy of the game's data folder
// that a test may damage, the profile a run left behind, read as the game reads it, and the
// analytics outbox it left, checked against the profile's counts of ended games.

#include "platform/analytics/Analytics.h"
#include "player/JsonGameSerializer.h"
#include "player/LocalSaveGameStorage.h"
#include "services/TarnwickAnalyticsEventName.h"
#include "support/ChildProcess.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <system_error>

namespace tarnwick::testing {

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

// How many events of each name the analytics outbox of `dataFolder` holds; a line that does not
// read is a test failure.
inline std::map<std::string, int> OutboxEventCounts(const std::filesystem::path& dataFolder) {
    std::map<std::string, int> counts;
    std::ifstream outbox(dataFolder / engine::Analytics::OUTBOX_FILE_NAME, std::ios::binary);
    std::string line;
    while (std::getline(outbox, line)) {
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_object() || !event.contains("event") || !event["event"].is_string()) {
            ADD_FAILURE() << "an outbox line does not read: " << line;
            continue;
        }
        ++counts[event["event"].get<std::string>()];
    }
    return counts;
}

// Every game that reached an ending counts once, in the counter of its kind, and the outbox holds
// its one end event; the endings never outnumber the games quit, which count every ended game.
inline void ExpectEveryEndingCountedOnce(const LocalPlayerData& profile,
                                         const std::map<std::string, int>& outbox) {
    const auto sent = [&outbox](const char* eventName) {
        const auto found = outbox.find(eventName);
        return found != outbox.end() ? found->second : 0;
    };
    const StatisticsData& counted = *profile.statisticsData;
    EXPECT_LE(counted.gamesWon + counted.gamesLostForPatients + counted.gamesLostForMoney +
                  counted.gamesLostForPublicOpinion,
              counted.gamesQuit)
        << JsonGameSerializer::Serialize(profile);
    EXPECT_EQ(sent(TarnwickAnalyticsEventName::WinGame), counted.gamesWon);
    EXPECT_EQ(sent(TarnwickAnalyticsEventName::LoseGamePatients), counted.gamesLostForPatients);
    EXPECT_EQ(sent(TarnwickAnalyticsEventName::LoseGameMoney), counted.gamesLostForMoney);
    EXPECT_EQ(sent(TarnwickAnalyticsEventName::LoseGamePubOp), counted.gamesLostForPublicOpinion);
}

}  // namespace tarnwick::testing
