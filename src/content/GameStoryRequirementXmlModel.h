#pragma once

#include "content/RequirementXmlModel.h"

#include <cstdint>
#include <vector>

namespace tarnwick {

// A "gameStoryRequirement" element: the story lines of which one must be active for a suggestion
// to be offered, one "storyId" child each; an empty list always allows it.
class GameStoryRequirementXmlModel : public RequirementXmlModel {
public:
    void Initialize(const pugi::xml_node& element) override;
    std::shared_ptr<XmlModel> CreateBlank() const override;
    bool IsSatisfied(const RequirementContext& requirementContext) const override;

    std::vector<std::int32_t> gameStoryIds;
};

}  // namespace tarnwick
