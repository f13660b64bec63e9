#pragma once

#include "content/XmlModel.h"

namespace tarnwick {

// The base of the conditions that end a game phase. They are owned by the phase record's
// "endConditions" group and never registered. Only the concrete kinds can be made.
class GamePhaseEndConditionXmlModel : public XmlModel {
protected:
    GamePhaseEndConditionXmlModel() = default;
};

}  // namespace tarnwick
