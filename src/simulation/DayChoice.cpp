/*
 * Looks up the option that a day's choice refers to, giving null when the suggestion or the index
 * is missing.
 */
#include "simulation/DayChoice.h"

#include "content/SuggestionOptionXmlModel.h"
#include "content/SuggestionXmlModel.h"

namespace tarnwick {

std::shared_ptr<const SuggestionOptionXmlModel> DayChoice::Option() const {
    // The null test comes first because the last one reads the suggestion.
    if (suggestion == nullptr || optionIndex < 0 ||
        static_cast<std::size_t>(optionIndex) >= suggestion->suggestionOptionsList.size()) {
        return nullptr;
    }
    return suggestion->suggestionOptionsList[static_cast<std::size_t>(optionIndex)];
}

}  // namespace tarnwick
