#pragma once

#include "content/GamePhaseEndConditionXmlModel.h"

#include <cstdint>

namespace tarnwick {

// A "gamePhaseDurationCondition" element: the phase ends once it has lasted `days` days.
class GamePhaseDurationConditionXmlModel : public GamePhaseEndConditionXmlModel {
public:
    void Initialize(const pugi::xml_node& element) override;
    std::shared_ptr<XmlModel> CreateBlank() const override;
    bool IsSatisfied(const RequirementContext& requirementContext) const override;

    std::int32_t days = 0;
};

}  // namespace tarnwick
