#pragma once

#include "content/RequirementXmlModel.h"

#include <memory>
#include <vector>

namespace tarnwick {

// A "requirements" element: every member must hold. Members are made through the element-name
// table; a child that names no requirement kind is left out.
class RequirementGroupXmlModel : public RequirementXmlModel {
public:
    static constexpr const char* ELEMENT_NAME = "requirements";

    void Initialize(const pugi::xml_node& element) override;
    std::shared_ptr<XmlModel> CreateBlank() const override;
    bool IsSatisfied(const RequirementContext& requirementContext) const override;

    std::vector<std::shared_ptr<const RequirementXmlModel>> requirementXmlModels;
};

}  // namespace tarnwick
