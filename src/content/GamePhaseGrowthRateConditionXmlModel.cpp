/*
 * Ends a phase when the session's growth rate leaves an authored range.
 */
#include "content/GamePhaseGrowthRateConditionXmlModel.h"

#include "simulation/GameSession.h"

namespace tarnwick {

void GamePhaseGrowthRateConditionXmlModel::Initialize(const pugi::xml_node& element) {
    GamePhaseEndConditionXmlModel::Initialize(element);
    // A missing bound becomes the limit of the integer type, which no rate can pass, so that side
    // never ends the phase.
    minGrowthRate =
        ParseIntAttribute(element, "minGrowthRate", std::numeric_limits<std::int32_t>::min());
    maxGrowthRate =
        ParseIntAttribute(element, "maxGrowthRate", std::numeric_limits<std::int32_t>::max());
}

std::shared_ptr<XmlModel> GamePhaseGrowthRateConditionXmlModel::CreateBlank() const {
    return std::make_shared<GamePhaseGrowthRateConditionXmlModel>();
}

bool GamePhaseGrowthRateConditionXmlModel::IsSatisfied(const GameSession& gameSession) const {
    // Both bounds belong to the range: with 10 and 20, the rates 10 and 20 keep the phase going, 9
    // and 21 end it.
    return gameSession.growthRate < minGrowthRate || gameSession.growthRate > maxGrowthRate;
}

}  // namespace tarnwick
