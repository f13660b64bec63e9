/*
 * Computes the statistics figures from a history without changing it. Of finds the best win and
 * longest streak in one pass, oldest game first, then leaves the median and the advisor shares to
 * helpers that make their own passes.
 */
#include "player/GameHistoryFigures.h"

#include "player/EGameOutcome.h"
#include "player/GameHistory.h"

#include <algorithm>
#include <map>

namespace tarnwick {
namespace {

bool IsWon(const PlayedGameData& game) {
    return game.outcome == static_cast<std::int32_t>(EGameOutcome::WON);
}

std::optional<std::int32_t> MedianDays(const GameHistory& history) {
    // Held in 64 bits so that adding the two middle lengths cannot overflow.
    std::vector<std::int64_t> days;
    for (const PlayedGameData& game : history.games) {
        days.push_back(game.days);
    }
    if (days.empty()) {
        return std::nullopt;
    }
    std::sort(days.begin(), days.end());
    const std::size_t middle = days.size() / 2;
    if (days.size() % 2 == 1) {
        return static_cast<std::int32_t>(days[middle]);
    }
    // Lengths 10, 12, 15 and 20 give (12 + 15) / 2 = 13.
    return static_cast<std::int32_t>((days[middle - 1] + days[middle]) / 2);
}

std::vector<AdvisorShare> AdvisorShares(const GameHistory& history) {
    std::map<std::int32_t, std::int64_t> choices;
    std::int64_t total = 0;
    for (const PlayedGameData& game : history.games) {
        for (const AdvisorChoicesData& count : game.advisorChoices) {
            if (count.choices > 0) {
                choices[count.advisorId] += count.choices;
                total += count.choices;
            }
        }
    }
    std::vector<AdvisorShare> shares;
    shares.reserve(choices.size());
    for (const auto& [advisorId, count] : choices) {
        // Adding half of the total before dividing rounds to nearest, halves up: 2 of 3 choices
        // give 403 / 6 = 67, and 1 of 3 gives 203 / 6 = 33. Shares are rounded one by one, so they
        // need not add up to 100. Without choices the loop does not run, so total is never a zero
        // divisor.
        shares.push_back(
            {advisorId, static_cast<std::int32_t>((count * 200 + total) / (total * 2))});
    }
    return shares;
}

}  // namespace

GameHistoryFigures GameHistoryFigures::Of(const GameHistory& history) {
    GameHistoryFigures figures;
    std::int32_t streak = 0;
    for (const PlayedGameData& game : history.games) {
        if (!IsWon(game)) {
            // Lost and quit games both break the streak.
            streak = 0;
            continue;
        }
        ++streak;
        figures.longestWinningStreak = std::max(figures.longestWinningStreak, streak);
        if (!figures.bestWonDays || game.days < *figures.bestWonDays) {
            figures.bestWonDays = game.days;
        }
    }
    figures.medianDays = MedianDays(history);
    figures.advisorShares = AdvisorShares(history);
    return figures;
}

}  // namespace tarnwick
