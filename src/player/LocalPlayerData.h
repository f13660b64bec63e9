#pragma once

#include "foundation/GameData.h"
#include "player/AchievementsData.h"
#include "player/DailyChallengeResultData.h"
#include "player/GameHistoryData.h"
#include "player/HighScoreData.h"
#include "player/PlayerSettingsData.h"
#include "player/StatisticsData.h"
#include "simulation/GameSessionData.h"

#include <optional>

namespace tarnwick {

// The whole profile, as the save file holds it. A nested record that is none is read by the
// local player as that record's defaults (no game in progress for the session).
class LocalPlayerData : public GameData {
public:
    bool operator==(const LocalPlayerData&) const = default;

    std::optional<GameSessionData> gameSessionData;
    std::optional<PlayerSettingsData> playerSettingsData;
    std::optional<HighScoreData> highScoreData;
    std::optional<StatisticsData> statisticsData;
    // The last daily challenge finished; absent in older saves.
    std::optional<DailyChallengeResultData> dailyChallengeResultData;
    // None in a save written before the history was kept: it reads as no games.
    std::optional<GameHistoryData> gameHistoryData;
    // None in a save written before goals were kept: it reads as none earned.
    std::optional<AchievementsData> achievementsData;
};

}  // namespace tarnwick
