#pragma once

#include <cstdint>
#include <memory>

namespace tarnwick {

class SuggestionOptionXmlModel;
class SuggestionXmlModel;

// What the player chose on one day of a game: the suggestion heard and the option taken. The
// chart marks it on the curve and tells it again on demand.
struct DayChoice {
    std::int32_t day = 0;
    std::shared_ptr<const SuggestionXmlModel> suggestion;
    // Index of the option in the suggestion's list.
    std::int32_t optionIndex = 0;

    // The option taken; none when the index is outside the suggestion's list.
    std::shared_ptr<const SuggestionOptionXmlModel> Option() const;
};

}  // namespace tarnwick
