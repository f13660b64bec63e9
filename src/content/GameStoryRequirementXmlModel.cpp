#include "content/GameStoryRequirementXmlModel.h"

namespace tarnwick {

void GameStoryRequirementXmlModel::Initialize(const pugi::xml_node& element) {
    RequirementXmlModel::Initialize(element);
    gameStoryIds = ParseIntsFromChildElement(element, "storyId");
}

std::shared_ptr<XmlModel> GameStoryRequirementXmlModel::CreateBlank() const {
    return std::make_shared<GameStoryRequirementXmlModel>();
}

}  // namespace tarnwick
