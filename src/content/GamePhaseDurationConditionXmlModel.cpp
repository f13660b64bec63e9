/*
 * Ends a phase by its age, worked out anew from the current day and the phase's start day at each
 * query.
 */
#include "content/GamePhaseDurationConditionXmlModel.h"

#include "content/RequirementContext.h"
#include "foundation/SaturatingInt32.h"

namespace tarnwick {

void GamePhaseDurationConditionXmlModel::Initialize(const pugi::xml_node& element) {
    GamePhaseEndConditionXmlModel::Initialize(element);
    days = ParseIntAttribute(element, "days", 0);
}

std::shared_ptr<XmlModel> GamePhaseDurationConditionXmlModel::CreateBlank() const {
    return std::make_shared<GamePhaseDurationConditionXmlModel>();
}

bool GamePhaseDurationConditionXmlModel::IsSatisfied(
    const RequirementContext& requirementContext) const {
    // With days 3 and a start on day 5 this holds from day 8; the saturating subtraction clamps at
    // the int range rather than overflowing.
    return SaturatingSubtract(requirementContext.GetDay(),
                              requirementContext.GetGamePhaseStartDay()) >= days;
}

}  // namespace tarnwick
