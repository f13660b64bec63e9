#pragma once

#include <cstdint>

namespace tarnwick {

// How a game of the history ended; the values are what the save file holds.
enum class EGameOutcome : std::int32_t {
    QUIT = 0,
    WON = 1,
    LOST_PATIENTS = 2,
    LOST_MONEY = 3,
    LOST_PUBLIC_OPINION = 4,
};

}  // namespace tarnwick
