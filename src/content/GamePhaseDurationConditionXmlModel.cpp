#include "content/GamePhaseDurationConditionXmlModel.h"

namespace tarnwick {

void GamePhaseDurationConditionXmlModel::Initialize(const pugi::xml_node& element) {
    GamePhaseEndConditionXmlModel::Initialize(element);
    days = ParseIntAttribute(element, "days", 0);
}

std::shared_ptr<XmlModel> GamePhaseDurationConditionXmlModel::CreateBlank() const {
    return std::make_shared<GamePhaseDurationConditionXmlModel>();
}

}  // namespace tarnwick
