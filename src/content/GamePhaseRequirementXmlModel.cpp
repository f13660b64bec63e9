/*
 * Reads the allowed phase ids from the "phaseId" children and tests the session's current phase
 * against them. The session is reached through the context, which is first taken as a
 * GameRequirementContext.
 */
#include "content/GamePhaseRequirementXmlModel.h"

#include "simulation/GameRequirementContext.h"
#include "simulation/GameSession.h"
#include "simulation/IGamePhase.h"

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
    const GameRequirementContext& gameContext = GameRequirementContext::Of(requirementContext);
    // Without this early return, the search below would find nothing in an empty list and refuse
    // every phase.
    if (gamePhaseIds.empty()) {
        return true;
    }
    const std::int32_t phaseId = gameContext.GetGameSession().GetGamePhase().GetPhaseId();
    return std::find(gamePhaseIds.begin(), gamePhaseIds.end(), phaseId) != gamePhaseIds.end();
}

}  // namespace tarnwick
