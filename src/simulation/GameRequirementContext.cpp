/*
 * Lets a requirement that is handed the general RequirementContext reach the running game: Of
 * checks the context's dynamic type and casts it, and GetGameSession follows the player to its
 * session.
 */
#include "simulation/GameRequirementContext.h"

#include "player/LocalPlayer.h"
#include "simulation/GameSession.h"

#include <stdexcept>

namespace tarnwick {

// Keeps a reference, not a copy, so the player must outlive the context.
GameRequirementContext::GameRequirementContext(const LocalPlayer& player) : localPlayer(player) {}

const GameRequirementContext& GameRequirementContext::Of(
    const RequirementContext& requirementContext) {
    const auto* gameContext = dynamic_cast<const GameRequirementContext*>(&requirementContext);
    if (gameContext == nullptr) {
        throw std::invalid_argument(
            "a phase or story requirement needs a GameRequirementContext to be evaluated");
    }
    return *gameContext;
}

const GameSession& GameRequirementContext::GetGameSession() const {
    // Looked up at each call, so a context made before a new session began sees the new one.
    if (localPlayer.gameSession == nullptr) {
        throw std::logic_error("a requirement was evaluated while the player has no game session");
    }
    return *localPlayer.gameSession;
}

}  // namespace tarnwick
