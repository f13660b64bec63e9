#pragma once

#include "foundation/GameData.h"
#include "player/EarnedAchievementData.h"

#include <vector>

namespace tarnwick {

// The profile's earned goals, in the order they were earned.
class AchievementsData : public GameData {
public:
    bool operator==(const AchievementsData&) const = default;

    std::vector<EarnedAchievementData> earned;
};

}  // namespace tarnwick
