/*
 * Plain save record of six counters starting at 0; the defaulted comparison goes through the base
 * and then the counters in declared order.
 */
#pragma once

#include "foundation/GameData.h"

#include <cstdint>

namespace tarnwick {

class StatisticsData : public GameData {
public:
    bool operator==(const StatisticsData&) const = default;

    std::int32_t totGamesPlayed = 0;
    std::int32_t gamesWon = 0;
    std::int32_t gamesQuit = 0;
    std::int32_t gamesLostForMoney = 0;
    std::int32_t gamesLostForPublicOpinion = 0;
    std::int32_t gamesLostForPatients = 0;
};

}  // namespace tarnwick
