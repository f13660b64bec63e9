/*
 * Copies the game-over screen's localization ids from the element into the record, after the base
 * class has read its part. No id is looked up here, so a misspelt one does not stop the load. The
 * three ways to lose have their own title and description but share loseButton.
 */
#include "content/GameOverXmlModel.h"

namespace tarnwick {

void GameOverXmlModel::Initialize(const pugi::xml_node& element) {
    XmlModel::Initialize(element);
    winTitle = ParseStringAttribute(element, "winTitle");
    winDescription = ParseStringAttribute(element, "winDescription");
    winButton = ParseStringAttribute(element, "winButton");
    loseCapacityTitle = ParseStringAttribute(element, "loseCapacityTitle");
    loseCapacityDescription = ParseStringAttribute(element, "loseCapacityDescription");
    loseMoneyTitle = ParseStringAttribute(element, "loseMoneyTitle");
    loseMoneyDescription = ParseStringAttribute(element, "loseMoneyDescription");
    losePublicOpinionTitle = ParseStringAttribute(element, "losePublicOpinionTitle");
    losePublicOpinionDescription = ParseStringAttribute(element, "losePublicOpinionDescription");
    loseButton = ParseStringAttribute(element, "loseButton");
}

std::shared_ptr<XmlModel> GameOverXmlModel::CreateBlank() const {
    return std::make_shared<GameOverXmlModel>();
}

}  // namespace tarnwick
