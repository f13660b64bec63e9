#include "screens/OptionEffect.h"

#include "content/SuggestionOptionXmlModel.h"

#include <cstdlib>

namespace tarnwick {

// Sizes from the shipped options: money moves by 10 to 150, public opinion by 1 to 8, the
// growth rate by 1 to 4, the beds by 10 to 100 and the vaccine by 1 to 6.
const std::array<OptionEffectRule, 5> OPTION_EFFECT_RULES = {{
    {GameParameter::PublicOpinion, &SuggestionOptionXmlModel::publicOpinionModifier, 3, 5},
    {GameParameter::Money, &SuggestionOptionXmlModel::moneyModifier, 40, 80},
    {GameParameter::GrowthRate, &SuggestionOptionXmlModel::growthRateModifier, 2, 3},
    {GameParameter::Capacity, &SuggestionOptionXmlModel::capacityModifier, 40, 80},
    {GameParameter::Vaccine, &SuggestionOptionXmlModel::vaccineModifier, 2, 4},
}};

std::int32_t MarksOf(const OptionEffectRule& rule, std::int32_t value) {
    // Widened first: the absolute value of the lowest int does not fit an int.
    const std::int64_t size = std::llabs(std::int64_t{value});
    if (size >= rule.threeMarksFrom) {
        return 3;
    }
    return size >= rule.twoMarksFrom ? 2 : 1;
}

std::vector<OptionEffect> OptionEffectsOf(const SuggestionOptionXmlModel& option) {
    std::vector<OptionEffect> effects;
    for (const OptionEffectRule& rule : OPTION_EFFECT_RULES) {
        const std::int32_t value = option.*rule.modifier;
        if (value != 0) {
            effects.push_back({rule.parameter, value, MarksOf(rule, value),
                               IsChangeGoodForPlayer(rule.parameter, value)});
        }
    }
    return effects;
}

}  // namespace tarnwick
