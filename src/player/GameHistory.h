#pragma once

// The profile's last games, oldest first, kept to at most MAX_GAMES: the statistics screen draws
// its figures and small charts from them. A game's patients curve is thinned to at most
// MAX_CURVE_POINTS counts, always keeping the first and the last day, so fifty games stay a small
// part of the save however long each lasted.

#include "foundation/ISavable.h"
#include "player/EGameOutcome.h"
#include "player/PlayedGameData.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace tarnwick {

class GameSession;

class GameHistory : public ISavable {
public:
    static constexpr std::size_t MAX_GAMES = 50;
    static constexpr std::size_t MAX_CURVE_POINTS = 60;

    // Adds the ended `session` with its `outcome`, dropping the oldest game beyond MAX_GAMES.
    void Record(const GameSession& session, EGameOutcome outcome);
    // Adds a game as it is, dropping the oldest beyond MAX_GAMES.
    void Add(PlayedGameData game);

    // At most `maxPoints` counts of `curve`, evenly spread over it, its first and last kept.
    static std::vector<std::int32_t> Thin(const std::vector<std::int32_t>& curve,
                                          std::size_t maxPoints);

    std::unique_ptr<GameData> WriteSaveData() const override;
    // `gameData` must be a GameHistoryData; only its last MAX_GAMES games are kept.
    void ReadSaveData(const GameData& gameData) override;

    std::deque<PlayedGameData> games;
};

}  // namespace tarnwick
