#pragma once

#include "content/RequirementContext.h"

namespace tarnwick {

class GameSession;

// Requirements and phase end conditions evaluated against a running session. It only reads the
// session, which must outlive it.
class GameRequirementContext : public RequirementContext {
public:
    explicit GameRequirementContext(const GameSession& session);

    bool IsGameStoryActive(std::int32_t gameStoryId) const override;
    // std::logic_error when the session has no phase yet.
    std::int32_t GetGamePhaseId() const override;
    std::int32_t GetGamePhaseStartDay() const override;
    std::int32_t GetDay() const override;
    std::int32_t GetGrowthRate() const override;

    const GameSession& gameSession;
};

}  // namespace tarnwick
