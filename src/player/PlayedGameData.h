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
// choices taken from each advisor; its highest patients count, its last public opinion and the
// day number of its daily challenge, for the goals decided from the history.
class PlayedGameData : public GameData {
public:
    bool operator==(const PlayedGameData&) const = default;

    // An EGameOutcome.
    std::int32_t outcome = 0;
    std::int32_t days = 0;
    std::vector<std::int32_t> patients;
    std::int32_t capacity = 0;
    std::vector<AdvisorChoicesData> advisorChoices;
    std::int32_t peakPatients = 0;
    std::int32_t publicOpinion = 0;
    // The daily challenge's day number (days since 1970-01-01), or NOT_DAILY.
    std::int32_t dailyDayNumber = NOT_DAILY;

    static constexpr std::int32_t NOT_DAILY = -1;
};

}  // namespace tarnwick
