#pragma once

// A saved game to start an end-to-end test from, for the tests that boot the game in their own
// process and for those that run the executable.

#include "player/LocalPlayer.h"
#include "player/LocalPlayerData.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tarnwick::testing {

// An English profile with the tutorial done, one game played and that game saved at the start
// of day 30 of phase 2 with the given vaccine development and public opinion: 100 makes the day
// a victory, an opinion of 0 a defeat.
inline LocalPlayerData SavedGameOnDay30(std::int32_t vaccine, std::int32_t publicOpinion) {
    LocalPlayer player;
    player.playerSettings.skipIntro = true;
    player.playerSettings.showTutorial = false;
    player.playerSettings.languageId = "English";
    player.statistics.totGamesPlayed = 1;
    const std::unique_ptr<GameData> record = player.WriteSaveData();
    LocalPlayerData data = dynamic_cast<const LocalPlayerData&>(*record);

    GameSessionData& session = data.gameSessionData.emplace();
    session.maxDays = 110;
    session.day = 30;
    session.vaccineDevelopment = vaccine;
    session.growthRate = 1;
    session.capacity = 1000;
    session.money = 500;
    session.publicOpinion = publicOpinion;
    session.patients.assign(110, 0);
    for (std::size_t day = 0; day < 30; ++day) {
        session.patients[day] = 100 + static_cast<std::int32_t>(day);
    }
    session.gamePhaseId = 2;
    session.gamePhaseData.emplace();
    session.gamePhaseData->gamePhaseId = 2;
    session.gamePhaseData->startDay = 16;
    return data;
}

}  // namespace tarnwick::testing
