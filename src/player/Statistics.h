#pragma once

#include "foundation/ISavable.h"

#include <cstdint>

namespace tarnwick {

// The profile's game counters. Each counts up by one and stays at the largest int once there;
// a saved counter below zero reads as 0.
class Statistics : public ISavable {
public:
    void IncreaseTotGamesPlayed();
    void IncreaseGamesWon();
    void IncreaseGamesQuit();
    void IncreaseGamesLostForMoney();
    void IncreaseGamesLostForPublicOpinion();
    void IncreaseGamesLostForPatients();

    std::unique_ptr<GameData> WriteSaveData() const override;
    // `gameData` must be a StatisticsData.
    void ReadSaveData(const GameData& gameData) override;

    std::int32_t totGamesPlayed = 0;
    std::int32_t gamesWon = 0;
    // Every ended game, whatever its ending.
    std::int32_t gamesQuit = 0;
    std::int32_t gamesLostForMoney = 0;
    std::int32_t gamesLostForPublicOpinion = 0;
    std::int32_t gamesLostForPatients = 0;
};

}  // namespace tarnwick
