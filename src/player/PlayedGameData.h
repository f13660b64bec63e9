#pragma once

#include "foundation/GameData.h"

#include <cstdint>
#include <vector>

namespace tarnwick {

// How often the player took one advisor's suggestion in one game.
class AdvisorChoicesData : public GameData {
public:
    AdvisorChoicesData() = default;
    AdvisorChoicesData(std::int32_t chosenAdvisorId, std::int32_t choiceCount)
        : advisorId(chosenAdvisorId), choices(choiceCount) {}

    bool operator==(const AdvisorChoicesData&) const = default;

    std::int32_t advisorId = 0;
    std::int32_t choices = 0;
};

// One ended game of the profile's history: how it ended, how long it lasted, its patients curve
// (thinned to at most GameHistory::MAX_CURVE_POINTS counts) against its last capacity, and the
// choices taken from each advisor.
class PlayedGameData : public GameData {
public:
    bool operator==(const PlayedGameData&) const = default;

    // An EGameOutcome.
    std::int32_t outcome = 0;
    std::int32_t days = 0;
    std::vector<std::int32_t> patients;
    std::int32_t capacity = 0;
    std::vector<AdvisorChoicesData> advisorChoices;
};

}  // namespace tarnwick
