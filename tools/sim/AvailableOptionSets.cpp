/*
 * Gives suggestions that show the same options one shared counter and keeps it current by applying
 * only changes. The constructor fixes the sets with every count at zero; In then moves a count by
 * one for each changed suggestion.
 */
#include "AvailableOptionSets.h"

#include <map>
#include <stdexcept>
#include <utility>

namespace tarnwick::sim {

AvailableOptionSets::AvailableOptionSets(std::shared_ptr<const SuggestionList> suggestions,
                                         const std::vector<std::vector<std::size_t>>& shownOf)
    : availability_(std::move(suggestions)) {
    if (shownOf.size() != availability_.Suggestions()->size()) {
        throw std::invalid_argument("the shown options must be given for every suggestion");
    }
    std::map<std::vector<std::size_t>, std::size_t> setIndexOf;
    for (const std::vector<std::size_t>& shown : shownOf) {
        if (shown.empty()) {
            setOf_.push_back(NO_SET);
            continue;
        }
        // Shown lists {1,2}, {3}, {1,2} give set indexes 0, 1, 0. Order matters: {2,1} would be
        // another set.
        const auto [found, added] = setIndexOf.try_emplace(shown, sets_.size());
        if (added) {
            sets_.push_back({shown, 0});
        }
        setOf_.push_back(found->second);
    }
}

const std::vector<AvailableOptionSets::OptionSet>& AvailableOptionSets::In(
    const GameSession& session) {
    availability_.Update(session);
    for (const std::size_t index : availability_.Changed()) {
        if (setOf_[index] != NO_SET) {
            // Relies on Changed naming each flipped suggestion exactly once.
            sets_[setOf_[index]].available += availability_.IsAvailable(index) ? 1 : -1;
        }
    }
    return sets_;
}

}  // namespace tarnwick::sim
