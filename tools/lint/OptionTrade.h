#pragma once

// Whether the two options a suggestion shows make a real choice. The stats are the five an option
// changes: money, public opinion, capacity, growth rate and vaccine; more is better for the player
// on each but the growth rate, where less is. An option is dominated when its sibling is at least
// as good on every stat and better on one, so nobody should take it. Options alike in every effect
// (the stats, and the stories they start and stop) make no choice at all, and two free options
// (neither is worse than nothing on any stat) make a choice without a price. Stories are not
// weighed against stats: what starting or stopping one is worth depends on the game's course.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {
class SuggestionOptionXmlModel;
}

namespace tarnwick::lint {

struct OptionTradeFault {
    // The shown option at fault, 0 for A and 1 for B; none when the fault is the pair's.
    std::optional<std::size_t> option;
    std::string message;
};

// What is wrong with the choice between options `a` and `b`; empty when it is a real trade.
std::vector<OptionTradeFault> FindOptionTradeFaults(const SuggestionOptionXmlModel& a,
                                                    const SuggestionOptionXmlModel& b);

}  // namespace tarnwick::lint
