#pragma once

#include "foundation/GameData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace tarnwick {

// One goal the profile has earned: the achievement record's id and the day it was earned
// ("YYYY-MM-DD", UTC).
class EarnedAchievementData : public GameData {
public:
    EarnedAchievementData() = default;
    EarnedAchievementData(std::int32_t earnedId, std::string earnedDate)
        : achievementId(earnedId), date(std::move(earnedDate)) {}

    bool operator==(const EarnedAchievementData&) const = default;

    std::int32_t achievementId = 0;
    std::optional<std::string> date;
};

}  // namespace tarnwick
