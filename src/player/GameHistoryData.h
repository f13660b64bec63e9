#pragma once

#include "foundation/GameData.h"
#include "player/PlayedGameData.h"

#include <vector>

namespace tarnwick {

// The profile's recent games, oldest first.
class GameHistoryData : public GameData {
public:
    bool operator==(const GameHistoryData&) const = default;

    std::vector<PlayedGameData> games;
};

}  // namespace tarnwick
