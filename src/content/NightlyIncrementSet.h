#pragma once

#include <cstdint>

namespace tarnwick {

// What the close of a day adds to a session's values: the session's tuning gives one set, a
// phase may replace any of its members with its own.
struct NightlyIncrementSet {
    bool operator==(const NightlyIncrementSet&) const = default;

    std::int32_t money = 0;
    std::int32_t vaccineDevelopment = 0;
    std::int32_t growthRate = 0;
    std::int32_t publicOpinion = 0;
    std::int32_t capacity = 0;
};

}  // namespace tarnwick
