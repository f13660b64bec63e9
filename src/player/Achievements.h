#pragma once

#include "content/AchievementXmlModel.h"
#include "foundation/ISavable.h"
#include "player/EarnedAchievementData.h"
#include "player/PlayedGameData.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace tarnwick {

// The goals the profile has earned. Each is earned once; a goal no longer in the content stays
// in the save untouched.
class Achievements : public ISavable {
public:
    using AchievementList = std::vector<std::shared_ptr<const AchievementXmlModel>>;

    bool IsEarned(std::int32_t achievementId) const;
    // Marks every goal of `catalog` not yet earned that `games` now meet as earned on `date`, and
    // returns those, in catalog order.
    AchievementList Earn(const AchievementList& catalog, const std::deque<PlayedGameData>& games,
                         const std::string& date);

    std::unique_ptr<GameData> WriteSaveData() const override;
    // `gameData` must be an AchievementsData; a goal earned twice keeps its first day.
    void ReadSaveData(const GameData& gameData) override;

    std::vector<EarnedAchievementData> earned;
};

}  // namespace tarnwick
