#pragma once

#include "content/GamePhaseEndConditionXmlModel.h"

#include <cstdint>
#include <limits>

namespace tarnwick {

// A "gamePhaseGrowthCondition" element (the element name drops the "Rate"): the phase ends when
// the growth rate leaves the band [minGrowthRate, maxGrowthRate]. Both bounds default to the
// ends of the int range, so a condition with neither attribute never holds.
class GamePhaseGrowthRateConditionXmlModel : public GamePhaseEndConditionXmlModel {
public:
    void Initialize(const pugi::xml_node& element) override;
    std::shared_ptr<XmlModel> CreateBlank() const override;
    bool IsSatisfied(const RequirementContext& requirementContext) const override;

    std::int32_t minGrowthRate = std::numeric_limits<std::int32_t>::min();
    std::int32_t maxGrowthRate = std::numeric_limits<std::int32_t>::max();
};

}  // namespace tarnwick
