/*
 * Ends a phase by its age, counted in days from the phase's start day.
 */
#include "content/GamePhaseDurationConditionXmlModel.h"

#include "simulation/GameSession.h"
#include "simulation/IGamePhase.h"
#include "simulation/WrappingInt32.h"

namespace tarnwick {

void GamePhaseDurationConditionXmlModel::Initialize(const pugi::xml_node& element) {
    GamePhaseEndConditionXmlModel::Initialize(element);
    days = ParseIntAttribute(element, "days", 0);
}

std::shared_ptr<XmlModel> GamePhaseDurationConditionXmlModel::CreateBlank() const {
    return std::make_shared<GamePhaseDurationConditionXmlModel>();
}

bool GamePhaseDurationConditionXmlModel::IsSatisfied(const GameSession& gameSession) const {
    // With a start day of 5 and days at 3, day 7 gives 2 and fails, day 8 gives 3 and holds. A
    // missing attribute leaves 0, which already holds on the start day.
    return WrappingSubtract(gameSession.day, gameSession.GetGamePhase().GetStartDay()) >= days;
}

}  // namespace tarnwick
