#pragma once

#include "foundation/GameData.h"

#include <cstdint>

namespace tarnwick {

// The saved record of one day's choice: the suggestion heard and the option taken.
class DayChoiceData : public GameData {
public:
    bool operator==(const DayChoiceData&) const = default;

    std::int32_t day = 0;
    // Id of the SuggestionXmlModel.
    std::int32_t suggestionId = 0;
    // Index of the option in the suggestion's list.
    std::int32_t optionIndex = 0;
};

}  // namespace tarnwick
