#pragma once

// Decides whether a goal is met from the profile's kept games, the last one the game that just
// ended. Only the kept games count (GameHistory::MAX_GAMES), so a goal over many games asks for
// no more than that.

#include "content/AchievementXmlModel.h"
#include "player/PlayedGameData.h"

#include <deque>

namespace tarnwick::AchievementRules {

// Whether `games` (oldest first, the last one just ended) meet `achievement`'s rule.
bool IsMet(const AchievementXmlModel& achievement, const std::deque<PlayedGameData>& games);

}  // namespace tarnwick::AchievementRules
