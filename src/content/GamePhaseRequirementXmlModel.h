#pragma once

#include "content/RequirementXmlModel.h"

#include <cstdint>
#include <vector>

namespace tarnwick {

// A "gamePhaseRequirement" element: the game phases in which a suggestion may be offered, one
// "phaseId" child each; an empty list allows every phase.
class GamePhaseRequirementXmlModel : public RequirementXmlModel {
public:
    void Initialize(const pugi::xml_node& element) override;
    std::shared_ptr<XmlModel> CreateBlank() const override;
    bool IsSatisfied(const RequirementContext& requirementContext) const override;

    std::vector<std::int32_t> gamePhaseIds;
};

}  // namespace tarnwick
