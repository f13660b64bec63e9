#pragma once

#include "foundation/GameData.h"

#include <cstdint>

namespace tarnwick {

// The current game phase's own state.
class GamePhaseData : public GameData {
public:
    bool operator==(const GamePhaseData&) const = default;

    // Id of the phase's GamePhaseXmlModel.
    std::int32_t gamePhaseId = 0;
    std::int32_t startDay = 0;
};

}  // namespace tarnwick
