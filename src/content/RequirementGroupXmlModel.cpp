#include "content/RequirementGroupXmlModel.h"

namespace tarnwick {

void RequirementGroupXmlModel::Initialize(const pugi::xml_node& element) {
    RequirementXmlModel::Initialize(element);
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (auto requirement = ParseRequirementXmlElement(child)) {
            requirementXmlModels.push_back(std::move(requirement));
        }
    }
}

std::shared_ptr<XmlModel> RequirementGroupXmlModel::CreateBlank() const {
    return std::make_shared<RequirementGroupXmlModel>();
}

}  // namespace tarnwick
