/*
 * Reads the story ids of a requirement and asks the context about them until one is active, so a
 * single active story is enough.
 */
#include "content/GameStoryRequirementXmlModel.h"

#include "content/RequirementContext.h"

#include <algorithm>

namespace tarnwick {

void GameStoryRequirementXmlModel::Initialize(const pugi::xml_node& element) {
    RequirementXmlModel::Initialize(element);
    gameStoryIds = ParseIntsFromChildElement(element, "storyId");
}

std::shared_ptr<XmlModel> GameStoryRequirementXmlModel::CreateBlank() const {
    return std::make_shared<GameStoryRequirementXmlModel>();
}

bool GameStoryRequirementXmlModel::IsSatisfied(const RequirementContext& requirementContext) const {
    // any_of returns false for an empty range, so the empty list needs its own answer to mean no
    // restriction.
    if (gameStoryIds.empty()) {
        return true;
    }
    return std::any_of(gameStoryIds.begin(), gameStoryIds.end(),
                       [&requirementContext](std::int32_t storyId) {
                           return requirementContext.IsGameStoryActive(storyId);
                       });
}

}  // namespace tarnwick
