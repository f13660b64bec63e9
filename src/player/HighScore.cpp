/*
 * Keeps the best value of three separate results and copies them to and from a HighScoreData
 * record for saving.
 */
#include "player/HighScore.h"

#include "player/HighScoreData.h"

namespace tarnwick {

bool HighScore::HasDayHighScore() const {
    return day != std::numeric_limits<std::int32_t>::max();
}

bool HighScore::TryUpdateDayHighScore(std::int32_t newDay) {
    if (newDay < day) {
        day = newDay;
        return true;
    }
    return false;
}

bool HighScore::TryUpdateGrowthRateHighScore(std::int32_t newGrowthRate) {
    if (newGrowthRate < growthRate) {
        growthRate = newGrowthRate;
        return true;
    }
    return false;
}

bool HighScore::TryUpdatePublicOpinionHighScore(std::int32_t newPublicOpinion) {
    if (newPublicOpinion > publicOpinion) {
        publicOpinion = newPublicOpinion;
        return true;
    }
    return false;
}

std::unique_ptr<GameData> HighScore::WriteSaveData() const {
    auto data = std::make_unique<HighScoreData>();
    // Unset scores are written as their extreme initial values, so HasDayHighScore still answers
    // false after a save and a load.
    data->day = day;
    data->growthRate = growthRate;
    data->publicOpinion = publicOpinion;
    return data;
}

void HighScore::ReadSaveData(const GameData& gameData) {
    // Casting the reference throws std::bad_cast for another record kind, before a field has
    // changed.
    const auto& data = dynamic_cast<const HighScoreData&>(gameData);
    day = data.day;
    growthRate = data.growthRate;
    publicOpinion = data.publicOpinion;
}

}  // namespace tarnwick
