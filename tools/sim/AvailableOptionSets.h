#pragma once

// One advisor's suggestions as the heuristic bot values them: the distinct sets of options they
// show, each with how many of the suggestions that show it are available now. Valuing an advisor
// then takes one score per set, however many suggestions share it, and availability follows the
// session through SuggestionAvailability, which evaluates only the suggestions whose answer may
// have changed. The sets keep the order of the first suggestion that shows each: where no two
// suggestions share a set, the sets come in the order of the list.

#include "simulation/SuggestionAvailability.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace tarnwick::sim {

class AvailableOptionSets {
public:
    using SuggestionList = SuggestionAvailability::SuggestionList;

    struct OptionSet {
        // The ids of the options shown, as the caller numbers them.
        std::vector<std::size_t> shown;
        // How many suggestions of the list show this set and are available.
        int available = 0;
    };

    // An empty list.
    AvailableOptionSets() = default;
    // `shownOf[i]`: the ids of the options the list's suggestion i shows, one per list entry; a
    // suggestion that shows none is never counted.
    AvailableOptionSets(std::shared_ptr<const SuggestionList> suggestions,
                        const std::vector<std::vector<std::size_t>>& shownOf);

    // Every set, counted as the session stands now (sets with nothing available included).
    const std::vector<OptionSet>& In(const GameSession& session);

    const std::shared_ptr<const SuggestionList>& Suggestions() const {
        return availability_.Suggestions();
    }

private:
    static constexpr std::size_t NO_SET = static_cast<std::size_t>(-1);

    SuggestionAvailability availability_;
    // The set of each suggestion of the list, NO_SET for one that shows no option.
    std::vector<std::size_t> setOf_;
    std::vector<OptionSet> sets_;
};

}  // namespace tarnwick::sim
