/*
 * Checks the current phase against a list of allowed phase ids read from the element's children.
 */
#include "content/GamePhaseRequirementXmlModel.h"

#include "content/RequirementContext.h"

#include <algorithm>

namespace tarnwick {

void GamePhaseRequirementXmlModel::Initialize(const pugi::xml_node& element) {
    RequirementXmlModel::Initialize(element);
    gamePhaseIds = ParseIntsFromChildElement(element, "phaseId");
}

std::shared_ptr<XmlModel> GamePhaseRequirementXmlModel::CreateBlank() const {
    return std::make_shared<GamePhaseRequirementXmlModel>();
}

bool GamePhaseRequirementXmlModel::IsSatisfied(const RequirementContext& requirementContext) const {
    // Returned before the context is asked, so a context that notes its questions does not record
    // the phase as a fact the result depends on.
    if (gamePhaseIds.empty()) {
        return true;
    }
    const std::int32_t phaseId = requirementContext.GetGamePhaseId();
    return std::find(gamePhaseIds.begin(), gamePhaseIds.end(), phaseId) != gamePhaseIds.end();
}

}  // namespace tarnwick
