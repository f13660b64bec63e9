#pragma once

#include "foundation/GameData.h"
#include "simulation/DailyChallengeData.h"
#include "simulation/DayChoiceData.h"
#include "simulation/GamePhaseData.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tarnwick {

// The game in progress. An empty `patients` history means that there is no game in progress.
class GameSessionData : public GameData {
public:
    bool operator==(const GameSessionData&) const = default;

    // A stored 0 is read by the session as the standard length.
    std::int32_t maxDays = 0;
    std::int32_t day = 0;
    std::int32_t vaccineDevelopment = 0;
    std::int32_t growthRate = 0;
    std::int32_t capacity = 0;
    std::int32_t money = 0;
    std::int32_t publicOpinion = 0;
    std::vector<std::int32_t> patients;
    // Ids of today's advisors, in list order.
    std::vector<std::int32_t> advisorIds;
    std::vector<std::int32_t> activeGameStoryIds;
    std::int32_t gamePhaseId = 0;
    std::optional<GamePhaseData> gamePhaseData;
    // Hundredths of a patient the nightly growth carries; absent in older saves, read as 0.
    std::int32_t patientsGrowthRemainder = 0;
    // Each day's choice, in the order the days were played; absent in older saves.
    std::vector<DayChoiceData> dayChoices;
    // The daily challenge this game is; absent in older saves and empty for an ordinary game.
    std::optional<DailyChallengeData> dailyChallengeData;
};

}  // namespace tarnwick
