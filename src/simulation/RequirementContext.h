#pragma once

namespace tarnwick {

// What a requirement is evaluated against; the game's one kind is GameRequirementContext.
class RequirementContext {
public:
    RequirementContext() = default;
    RequirementContext(const RequirementContext&) = default;
    RequirementContext& operator=(const RequirementContext&) = default;
    virtual ~RequirementContext() = default;
};

}  // namespace tarnwick
