#pragma once

// One day of a simulated game as the player found it when the day's advisors came up, with what
// the bot then chose. A game's last day (its victory or defeat) has no choice.

#include <cstdint>
#include <optional>

namespace tarnwick::sim {

struct DayTrace {
    std::int32_t day = 0;
    std::optional<std::int32_t> advisorId;
    // None also on a day whose advisor had no suggestion.
    std::optional<std::int32_t> suggestionId;
    // Which of the suggestion's shown options the bot took, 0 for the first.
    std::optional<std::int32_t> optionIndex;
    std::int32_t money = 0;
    std::int32_t publicOpinion = 0;
    std::int32_t capacity = 0;
    std::int32_t growthRate = 0;
    std::int32_t patients = 0;
    std::int32_t vaccine = 0;
    std::int32_t phaseId = 0;
    // Whether the chart's overflow warning was on.
    bool warning = false;
};

}  // namespace tarnwick::sim
