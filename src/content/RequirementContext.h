#pragma once

// What a requirement or a phase end condition is evaluated against: the few facts of the running
// game that content may ask about. The content knows the game only through this question; the
// simulation answers it (GameRequirementContext), and a test can answer it with fixed values.

#include <cstdint>

namespace tarnwick {

class RequirementContext {
public:
    RequirementContext() = default;
    RequirementContext(const RequirementContext&) = default;
    RequirementContext& operator=(const RequirementContext&) = default;
    virtual ~RequirementContext() = default;

    // Whether the story line with this record id is active now.
    virtual bool IsGameStoryActive(std::int32_t gameStoryId) const = 0;
    // The record id of the current game phase.
    virtual std::int32_t GetGamePhaseId() const = 0;
    // The day the current game phase started on.
    virtual std::int32_t GetGamePhaseStartDay() const = 0;
    virtual std::int32_t GetDay() const = 0;
    // Daily growth of the patients, in percent.
    virtual std::int32_t GetGrowthRate() const = 0;
};

}  // namespace tarnwick
