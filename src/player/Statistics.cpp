/*
 * Counts games by how they end and copies the counters to and from a StatisticsData snapshot. Each
 * increase touches its own counter alone, so nothing here derives a total from the others.
 */
#include "player/Statistics.h"

#include "player/StatisticsData.h"

namespace tarnwick {

void Statistics::IncreaseTotGamesPlayed() {
    ++totGamesPlayed;
}

void Statistics::IncreaseGamesWon() {
    ++gamesWon;
}

void Statistics::IncreaseGamesQuit() {
    ++gamesQuit;
}

void Statistics::IncreaseGamesLostForMoney() {
    ++gamesLostForMoney;
}

void Statistics::IncreaseGamesLostForPublicOpinion() {
    ++gamesLostForPublicOpinion;
}

void Statistics::IncreaseGamesLostForPatients() {
    ++gamesLostForPatients;
}

std::unique_ptr<GameData> Statistics::WriteSaveData() const {
    auto data = std::make_unique<StatisticsData>();
    data->totGamesPlayed = totGamesPlayed;
    data->gamesWon = gamesWon;
    data->gamesQuit = gamesQuit;
    data->gamesLostForMoney = gamesLostForMoney;
    data->gamesLostForPublicOpinion = gamesLostForPublicOpinion;
    data->gamesLostForPatients = gamesLostForPatients;
    return data;
}

void Statistics::ReadSaveData(const GameData& gameData) {
    // The cast comes first: a wrong data type throws std::bad_cast and leaves the counters as they
    // were. A successful load replaces the counts rather than adding to them.
    const auto& data = dynamic_cast<const StatisticsData&>(gameData);
    totGamesPlayed = data.totGamesPlayed;
    gamesWon = data.gamesWon;
    gamesQuit = data.gamesQuit;
    gamesLostForMoney = data.gamesLostForMoney;
    gamesLostForPublicOpinion = data.gamesLostForPublicOpinion;
    gamesLostForPatients = data.gamesLostForPatients;
}

}  // namespace tarnwick
