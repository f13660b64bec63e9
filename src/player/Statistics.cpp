#include "player/Statistics.h"

#include "foundation/SaturatingInt32.h"
#include "platform/log/Log.h"
#include "player/StatisticsData.h"

namespace tarnwick {
namespace {

// A counter one game more, staying at the largest int once there.
void CountOneMore(std::int32_t& counter) {
    counter = SaturatingAdd(counter, 1);
}

// A saved counter; one below zero cannot come from counting games, so it is taken as 0 and the
// other counters and the rest of the profile are kept. A counter at the largest int is kept: the
// counting saturates there.
std::int32_t ReadCounter(const char* name, std::int32_t saved) {
    if (saved >= 0) {
        return saved;
    }
    engine::Log::Warning("Statistics - the saved {} of {} is below zero; it is read as 0", name,
                         saved);
    return 0;
}

}  // namespace

void Statistics::IncreaseTotGamesPlayed() {
    CountOneMore(totGamesPlayed);
}

void Statistics::IncreaseGamesWon() {
    CountOneMore(gamesWon);
}

void Statistics::IncreaseGamesQuit() {
    CountOneMore(gamesQuit);
}

void Statistics::IncreaseGamesLostForMoney() {
    CountOneMore(gamesLostForMoney);
}

void Statistics::IncreaseGamesLostForPublicOpinion() {
    CountOneMore(gamesLostForPublicOpinion);
}

void Statistics::IncreaseGamesLostForPatients() {
    CountOneMore(gamesLostForPatients);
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
    const auto& data = dynamic_cast<const StatisticsData&>(gameData);
    totGamesPlayed = ReadCounter("totGamesPlayed", data.totGamesPlayed);
    gamesWon = ReadCounter("gamesWon", data.gamesWon);
    gamesQuit = ReadCounter("gamesQuit", data.gamesQuit);
    gamesLostForMoney = ReadCounter("gamesLostForMoney", data.gamesLostForMoney);
    gamesLostForPublicOpinion =
        ReadCounter("gamesLostForPublicOpinion", data.gamesLostForPublicOpinion);
    gamesLostForPatients = ReadCounter("gamesLostForPatients", data.gamesLostForPatients);
}

}  // namespace tarnwick
