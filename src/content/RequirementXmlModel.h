#pragma once

#include "content/XmlModel.h"

namespace tarnwick {

// The base of the conditions that gate a suggestion. Requirement records are owned by the
// record that parsed them and never registered. Only the concrete kinds can be made.
class RequirementXmlModel : public XmlModel {
protected:
    RequirementXmlModel() = default;
};

}  // namespace tarnwick
