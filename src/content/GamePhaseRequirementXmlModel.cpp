#include "content/GamePhaseRequirementXmlModel.h"

namespace tarnwick {

void GamePhaseRequirementXmlModel::Initialize(const pugi::xml_node& element) {
    RequirementXmlModel::Initialize(element);
    gamePhaseIds = ParseIntsFromChildElement(element, "phaseId");
}

std::shared_ptr<XmlModel> GamePhaseRequirementXmlModel::CreateBlank() const {
    return std::make_shared<GamePhaseRequirementXmlModel>();
}

}  // namespace tarnwick
