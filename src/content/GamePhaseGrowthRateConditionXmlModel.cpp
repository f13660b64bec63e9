/*
 * Ends a phase on growth that is too low or too high, from two bounds that can each be left out.
 */
#include "content/GamePhaseGrowthRateConditionXmlModel.h"

#include "content/RequirementContext.h"

namespace tarnwick {

void GamePhaseGrowthRateConditionXmlModel::Initialize(const pugi::xml_node& element) {
    GamePhaseEndConditionXmlModel::Initialize(element);
    minGrowthRate =
        ParseIntAttribute(element, "minGrowthRate", std::numeric_limits<std::int32_t>::min());
    maxGrowthRate =
        ParseIntAttribute(element, "maxGrowthRate", std::numeric_limits<std::int32_t>::max());
}

std::shared_ptr<XmlModel> GamePhaseGrowthRateConditionXmlModel::CreateBlank() const {
    return std::make_shared<GamePhaseGrowthRateConditionXmlModel>();
}

bool GamePhaseGrowthRateConditionXmlModel::IsSatisfied(
    const RequirementContext& requirementContext) const {
    const std::int32_t growthRate = requirementContext.GetGrowthRate();
    // The bounds themselves are inside the band: for 10 to 20, rates 9 and 21 end the phase while
    // 10 and 20 do not. With only a maximum given, no rate can pass the first test.
    return growthRate < minGrowthRate || growthRate > maxGrowthRate;
}

}  // namespace tarnwick
