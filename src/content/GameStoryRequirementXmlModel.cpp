/*
 * Reads the accepted story ids from the "storyId" children and holds when the session's active
 * stories include at least one of them.
 */
#include "content/GameStoryRequirementXmlModel.h"

#include "content/GameStoryXmlModel.h"
#include "simulation/GameRequirementContext.h"
#include "simulation/GameSession.h"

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
    const GameRequirementContext& gameContext = GameRequirementContext::Of(requirementContext);
    // An empty list has to be let through here, since the search below would match no story and
    // give false.
    if (gameStoryIds.empty()) {
        return true;
    }
    const auto& activeGameStories = gameContext.GetGameSession().activeGameStories;
    // With ids 3 and 7 and active stories 2 and 7, the second story matches. No active story gives
    // false.
    return std::any_of(activeGameStories.begin(), activeGameStories.end(),
                       [this](const auto& story) {
                           return std::find(gameStoryIds.begin(), gameStoryIds.end(), story->id) !=
                                  gameStoryIds.end();
                       });
}

}  // namespace tarnwick
