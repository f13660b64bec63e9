/*
 * Builds the member list from the child elements, then asks the members in document order until
 * one fails.
 */
#include "content/RequirementGroupXmlModel.h"

#include <algorithm>

namespace tarnwick {

void RequirementGroupXmlModel::Initialize(const pugi::xml_node& element) {
    RequirementXmlModel::Initialize(element);
    for (const pugi::xml_node& child : element.children()) {
        // Comments and text are child nodes too and cannot name a requirement.
        if (child.type() != pugi::node_element) {
            continue;
        }
        // A null result is dropped here, so IsSatisfied can dereference every member this method
        // adds.
        if (auto requirement = ParseRequirementXmlElement(child)) {
            requirementXmlModels.push_back(std::move(requirement));
        }
    }
}

std::shared_ptr<XmlModel> RequirementGroupXmlModel::CreateBlank() const {
    return std::make_shared<RequirementGroupXmlModel>();
}

bool RequirementGroupXmlModel::IsSatisfied(const RequirementContext& requirementContext) const {
    // A group without members holds, because all_of is true for an empty range.
    return std::all_of(requirementXmlModels.begin(), requirementXmlModels.end(),
                       [&requirementContext](const auto& requirement) {
                           return requirement->IsSatisfied(requirementContext);
                       });
}

}  // namespace tarnwick
