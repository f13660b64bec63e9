#pragma once

#include "simulation/RequirementContext.h"

namespace tarnwick {

class GameSession;
class LocalPlayer;

// Requirements evaluated against the local player's running session.
class GameRequirementContext : public RequirementContext {
public:
    explicit GameRequirementContext(const LocalPlayer& player);

    // `requirementContext` as the game's context; std::invalid_argument for any other kind.
    static const GameRequirementContext& Of(const RequirementContext& requirementContext);

    // The player's session; std::logic_error when the player has none, since suggestions are
    // only drawn during a game.
    const GameSession& GetGameSession() const;

    const LocalPlayer& localPlayer;
};

}  // namespace tarnwick
