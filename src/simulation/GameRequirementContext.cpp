/*
 * Answers what requirements and end conditions ask by reading the live session at each call, so
 * nothing is cached and the answers follow the session as it changes. GamePhase builds one for a
 * single check of its end conditions.
 */
#include "simulation/GameRequirementContext.h"

#include "content/GameStoryXmlModel.h"
#include "simulation/GameSession.h"
#include "simulation/IGamePhase.h"

#include <algorithm>

namespace tarnwick {

GameRequirementContext::GameRequirementContext(const GameSession& session) : gameSession(session) {}

// Matches by id, and is false while no story is active.
bool GameRequirementContext::IsGameStoryActive(std::int32_t gameStoryId) const {
    const auto& stories = gameSession.activeGameStories;
    return std::any_of(stories.begin(), stories.end(),
                       [gameStoryId](const auto& story) { return story->id == gameStoryId; });
}

std::int32_t GameRequirementContext::GetGamePhaseId() const {
    return gameSession.GetGamePhase().GetPhaseId();
}

std::int32_t GameRequirementContext::GetGamePhaseStartDay() const {
    return gameSession.GetGamePhase().GetStartDay();
}

std::int32_t GameRequirementContext::GetDay() const {
    return gameSession.day;
}

std::int32_t GameRequirementContext::GetGrowthRate() const {
    return gameSession.growthRate;
}

}  // namespace tarnwick
