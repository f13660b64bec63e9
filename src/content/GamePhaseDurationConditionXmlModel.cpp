#include "content/GamePhaseDurationConditionXmlModel.h"

#include "foundation/SaturatingInt32.h"
#include "simulation/GameSession.h"
#include "simulation/IGamePhase.h"

namespace tarnwick {

void GamePhaseDurationConditionXmlModel::Initialize(const pugi::xml_node& element) {
    GamePhaseEndConditionXmlModel::Initialize(element);
    days = ParseIntAttribute(element, "days", 0);
}

std::shared_ptr<XmlModel> GamePhaseDurationConditionXmlModel::CreateBlank() const {
    return std::make_shared<GamePhaseDurationConditionXmlModel>();
}

bool GamePhaseDurationConditionXmlModel::IsSatisfied(const GameSession& gameSession) const {
    return SaturatingSubtract(gameSession.day, gameSession.GetGamePhase().GetStartDay()) >= days;
}

}  // namespace tarnwick
