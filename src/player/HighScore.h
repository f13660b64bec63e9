#pragma once

#include "foundation/ISavable.h"

#include <cstdint>
#include <limits>

namespace tarnwick {

// The best results of won games. The initial values mean "no high score yet"; an equal result
// never counts as a new high score.
class HighScore : public ISavable {
public:
    bool HasDayHighScore() const;
    // Each stores the value and answers true when it beats the stored one.
    bool TryUpdateDayHighScore(std::int32_t newDay);
    bool TryUpdateGrowthRateHighScore(std::int32_t newGrowthRate);
    bool TryUpdatePublicOpinionHighScore(std::int32_t newPublicOpinion);

    std::unique_ptr<GameData> WriteSaveData() const override;
    // `gameData` must be a HighScoreData.
    void ReadSaveData(const GameData& gameData) override;

    // Fewer days is better.
    std::int32_t day = std::numeric_limits<std::int32_t>::max();
    // A smaller growth rate is better.
    std::int32_t growthRate = std::numeric_limits<std::int32_t>::max();
    // A larger public opinion is better.
    std::int32_t publicOpinion = std::numeric_limits<std::int32_t>::min();
};

}  // namespace tarnwick
