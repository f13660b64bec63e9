#pragma once

#include "content/XmlModel.h"

namespace tarnwick {

class RequirementContext;

// The base of the conditions that end a game phase. They are owned by the phase record's
// "endConditions" group and never registered.
class GamePhaseEndConditionXmlModel : public XmlModel {
public:
    virtual bool IsSatisfied(const RequirementContext& requirementContext) const = 0;
};

}  // namespace tarnwick
