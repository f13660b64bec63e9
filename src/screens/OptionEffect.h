#pragma once

// What an option does to each of the five parameters, as its button tells it before the choice:
// the direction of each change, its size as one to three marks, and whether it is good for the
// player. The rules sit in one table (OPTION_EFFECT_RULES): the parameter and the smallest
// change that earns two and three marks, chosen so that the shipped options spread over the
// three sizes (a typical option moves a parameter by one mark, the strongest by three). Which way
// is good comes from GameParameter, as it does for the HUD and the tiles.

#include "content/GameParameter.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tarnwick {

class SuggestionOptionXmlModel;

struct OptionEffectRule {
    GameParameter parameter;
    std::int32_t SuggestionOptionXmlModel::*modifier;
    // The smallest size of a change (its absolute value) shown with two marks, and with three.
    std::int32_t twoMarksFrom;
    std::int32_t threeMarksFrom;
};

// In the order the result screen lists the parameters.
extern const std::array<OptionEffectRule, 5> OPTION_EFFECT_RULES;

// One parameter an option moves.
struct OptionEffect {
    GameParameter parameter = GameParameter::Money;
    std::int32_t value = 0;
    // 1 to 3, by the size of the change.
    std::int32_t marks = 1;
    bool good = false;

    bool operator==(const OptionEffect&) const = default;
};

// One mark count for a change of `value` under `rule`; `value` is not 0.
std::int32_t MarksOf(const OptionEffectRule& rule, std::int32_t value);
// The parameters the option moves, in the table's order; those it leaves alone are not listed.
std::vector<OptionEffect> OptionEffectsOf(const SuggestionOptionXmlModel& option);

}  // namespace tarnwick
