#pragma once

#include "content/XmlModel.h"

namespace tarnwick {

class RequirementContext;

// The base of the conditions that gate a suggestion. Requirement records are owned by the
// record that parsed them and never registered.
class RequirementXmlModel : public XmlModel {
public:
    virtual bool IsSatisfied(const RequirementContext& requirementContext) const = 0;
};

}  // namespace tarnwick
