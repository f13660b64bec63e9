/*
 * Keeps the list of earned goals and extends it after a game. Earn asks AchievementRules::IsMet
 * about the goals not yet in the list, and IsEarned guards both earning and loading, so neither
 * adds an id twice.
 */
#include "player/Achievements.h"

#include "player/AchievementRules.h"
#include "player/AchievementsData.h"

#include <algorithm>

namespace tarnwick {

bool Achievements::IsEarned(std::int32_t achievementId) const {
    return std::any_of(earned.begin(), earned.end(), [&](const EarnedAchievementData& goal) {
        return goal.achievementId == achievementId;
    });
}

Achievements::AchievementList Achievements::Earn(const AchievementList& catalog,
                                                 const std::deque<PlayedGameData>& games,
                                                 const std::string& date) {
    AchievementList newlyEarned;
    for (const auto& achievement : catalog) {
        if (!IsEarned(achievement->id) && AchievementRules::IsMet(*achievement, games)) {
            // Stored at once, so a second catalog entry with the same id is already earned when
            // the loop reaches it.
            earned.emplace_back(achievement->id, date);
            newlyEarned.push_back(achievement);
        }
    }
    return newlyEarned;
}

std::unique_ptr<GameData> Achievements::WriteSaveData() const {
    auto data = std::make_unique<AchievementsData>();
    data->earned = earned;
    return data;
}

void Achievements::ReadSaveData(const GameData& gameData) {
    // Throws std::bad_cast for another record type, before the current list is cleared.
    const auto& data = dynamic_cast<const AchievementsData&>(gameData);
    earned.clear();
    for (const EarnedAchievementData& goal : data.earned) {
        if (!IsEarned(goal.achievementId)) {
            earned.push_back(goal);
        }
    }
}

}  // namespace tarnwick
