#pragma once

// The figures the statistics screen shows about the games of a history: the best won game, the
// median length, the longest run of wins and each advisor's share of the choices. They cover
// the games the history holds (its last GameHistory::MAX_GAMES), while the counters of
// Statistics cover every game ever played.

#include <cstdint>
#include <optional>
#include <vector>

namespace tarnwick {

class GameHistory;

struct AdvisorShare {
    std::int32_t advisorId = 0;
    // Percent of all the choices of the history, rounded to the nearest.
    std::int32_t percent = 0;

    bool operator==(const AdvisorShare&) const = default;
};

struct GameHistoryFigures {
    // Fewest days of a won game; none without a win.
    std::optional<std::int32_t> bestWonDays;
    // Days of the middle game by length (the mean of the two middle ones, truncated, for an even
    // count); none without games.
    std::optional<std::int32_t> medianDays;
    std::int32_t longestWinningStreak = 0;
    // One entry per advisor chosen at least once, in ascending advisor id.
    std::vector<AdvisorShare> advisorShares;

    static GameHistoryFigures Of(const GameHistory& history);
};

}  // namespace tarnwick
