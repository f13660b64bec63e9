/*
 * Compares two suggestion options stat by stat and reports when the pair offers no real trade. The
 * tests share the STATS table and the signed Advantage, in which a positive number means better
 * for the player whichever way the stat runs. FindOptionTradeFaults tests each option for being
 * dominated by the other, then the pair for equal effects and for having no cost; one pair can
 * collect several faults.
 */
#include "OptionTrade.h"

#include "content/SuggestionOptionXmlModel.h"

#include <array>
#include <cstdint>

namespace tarnwick::lint {
namespace {

// The member pointer lets the same loop read a different modifier of the option on each turn.
struct Stat {
    const char* name;  // the option's attribute
    std::int32_t SuggestionOptionXmlModel::*modifier;
    bool lowerIsBetter;
};

// A stat added here enters the domination, equality and free tests at once, and the array size has
// to grow with it. The order of the rows is the order of names in the domination message.
constexpr std::array<Stat, 5> STATS = {{
    {"money", &SuggestionOptionXmlModel::moneyModifier, false},
    {"publicOpinion", &SuggestionOptionXmlModel::publicOpinionModifier, false},
    {"capacity", &SuggestionOptionXmlModel::capacityModifier, false},
    {"growthRate", &SuggestionOptionXmlModel::growthRateModifier, true},
    {"vaccine", &SuggestionOptionXmlModel::vaccineModifier, false},
}};

// How much better `option` leaves the player on `stat` than `other` does; negative when worse.
std::int64_t Advantage(const Stat& stat, const SuggestionOptionXmlModel& option,
                       const SuggestionOptionXmlModel& other) {
    // Widened before subtracting, as two 32-bit modifiers can differ by more than 32 bits hold:
    // 2000000000 against -2000000000 gives 4000000000.
    const std::int64_t difference =
        std::int64_t{option.*stat.modifier} - std::int64_t{other.*stat.modifier};
    // A growth rate of 3 against 5 differs by -2, which turns into an advantage of 2.
    return stat.lowerIsBetter ? -difference : difference;
}

// Measured against a default-constructed option, which stands for having no effect. A gain does
// not make up for a cost: one stat below it is enough to fail.
bool IsFree(const SuggestionOptionXmlModel& option) {
    const SuggestionOptionXmlModel nothing;
    for (const Stat& stat : STATS) {
        if (Advantage(stat, option, nothing) < 0) {
            return false;
        }
    }
    return true;
}

// The stats on which `option` is worse than `other`, joined with "and"; empty when `other` is
// better on none or `option` is better on any.
std::string DominatedOn(const SuggestionOptionXmlModel& option,
                        const SuggestionOptionXmlModel& other) {
    std::string worse;
    for (const Stat& stat : STATS) {
        const std::int64_t advantage = Advantage(stat, option, other);
        // One gain clears the option, even after losses were collected. Money -10 against -5 with
        // the rest equal gives "money"; one more point of vaccine makes the result empty.
        if (advantage > 0) {
            return {};
        }
        if (advantage < 0) {
            worse += (worse.empty() ? "" : " and ") + std::string(stat.name);
        }
    }
    return worse;
}

// The story an option starts or stops, 0 for none (any id of 0 or less means none).
std::int32_t StartedStory(const SuggestionOptionXmlModel& option) {
    return option.HasStartStoryId() ? option.GetStartStoryId() : 0;
}

std::int32_t StoppedStory(const SuggestionOptionXmlModel& option) {
    return option.HasStopStoryId() ? option.GetStopStoryId() : 0;
}

bool SameEffects(const SuggestionOptionXmlModel& a, const SuggestionOptionXmlModel& b) {
    for (const Stat& stat : STATS) {
        if (Advantage(stat, a, b) != 0) {
            return false;
        }
    }
    // With 0 standing for none, two options that start no story compare equal here.
    return StartedStory(a) == StartedStory(b) && StoppedStory(a) == StoppedStory(b);
}

}  // namespace

std::vector<OptionTradeFault> FindOptionTradeFaults(const SuggestionOptionXmlModel& a,
                                                    const SuggestionOptionXmlModel& b) {
    std::vector<OptionTradeFault> faults;
    const std::array<const SuggestionOptionXmlModel*, 2> options = {&a, &b};
    const std::array<const char*, 2> names = {"A", "B"};
    for (std::size_t index = 0; index < options.size(); ++index) {
        // Turns 0 into 1 and 1 into 0. At most one of the two turns adds a fault, since a loss for
        // one option is a gain for its sibling.
        const std::size_t sibling = 1 - index;
        const std::string worse = DominatedOn(*options[index], *options[sibling]);
        if (!worse.empty()) {
            faults.push_back({index, std::string("option ") + names[index] +
                                         " is dominated by option " + names[sibling] +
                                         ": worse on " + worse + ", better on nothing"});
        }
    }
    // Equal options escape the loop above, as neither is worse on a stat, so they need this test
    // of their own.
    if (SameEffects(a, b)) {
        faults.push_back({std::nullopt,
                          "options A and B have the same effects on every stat and story: the "
                          "choice changes nothing"});
    }
    // Independent of the tests before it: two options that change nothing are reported both as the
    // same and as free.
    if (IsFree(a) && IsFree(b)) {
        faults.push_back({std::nullopt,
                          "options A and B are both free (neither costs anything on any stat): "
                          "the choice has no price"});
    }
    return faults;
}

}  // namespace tarnwick::lint
