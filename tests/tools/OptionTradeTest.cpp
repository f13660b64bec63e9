// The linter's judgement of a suggestion's two options, case by case.

#include "OptionTrade.h"
#include "content/SuggestionOptionXmlModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarnwick::lint {
namespace {

// Compares the lint findings for a pair of options with a written list. Each row gives two sets of
// effects. Option copies each set into a fresh model, Faults runs FindOptionTradeFaults on the two
// models and flattens each fault to one line of text, and the test compares the lines with the
// row's list. An empty list therefore means a fair trade.
struct Effects {
    std::int32_t money = 0;
    std::int32_t publicOpinion = 0;
    std::int32_t capacity = 0;
    std::int32_t growthRate = 0;
    std::int32_t vaccine = 0;
    std::int32_t startStoryId = 0;
    std::int32_t stopStoryId = 0;
};

// Only these seven modifiers are set; anything else in the model keeps its default, so a row is
// judged on what it spells out.
SuggestionOptionXmlModel Option(const Effects& effects) {
    SuggestionOptionXmlModel option;
    option.moneyModifier = effects.money;
    option.publicOpinionModifier = effects.publicOpinion;
    option.capacityModifier = effects.capacity;
    option.growthRateModifier = effects.growthRate;
    option.vaccineModifier = effects.vaccine;
    option.startStoryId = effects.startStoryId;
    option.stopStoryId = effects.stopStoryId;
    return option;
}

// Each fault as "A: message", "B: message" or "pair: message".
std::vector<std::string> Faults(const Effects& a, const Effects& b) {
    std::vector<std::string> found;
    for (const OptionTradeFault& fault : FindOptionTradeFaults(Option(a), Option(b))) {
        // An empty option index means the fault belongs to the pair, so emptiness is tested before
        // the index is read; 0 is A and any other index is B.
        const std::string where = !fault.option ? "pair" : *fault.option == 0 ? "A" : "B";
        found.push_back(where + ": " + fault.message);
    }
    return found;
}

TEST(OptionTrade, JudgesEachPairOfOptions) {
    struct Case {
        const char* name;
        Effects a;
        Effects b;
        std::vector<std::string> faults;
    };
    // Effects left out of a row are 0. In the first row A has money 40 against 0 and opinion 3
    // against 1, with beds equal at -20, so B is worse on two stats and better on none. Growth
    // counts the other way round: 1 loses to -2.
    const std::vector<Case> cases = {
        {"more money and opinion for the same beds dominates",
         {.money = 40, .publicOpinion = 3, .capacity = -20},
         {.publicOpinion = 1, .capacity = -20},
         {"B: option B is dominated by option A: worse on money and publicOpinion, better on "
          "nothing"}},
        {"a higher growth rate is the worse one",
         {.money = -30, .growthRate = 1},
         {.money = -30, .growthRate = -2},
         {"A: option A is dominated by option B: worse on growthRate, better on nothing"}},
        {"money against vaccine is a trade",
         {.money = -150, .vaccine = 6},
         {.money = -20, .vaccine = 1},
         {}},
        {"a lower growth rate for opinion is a trade",
         {.publicOpinion = -4, .growthRate = -3},
         {.publicOpinion = 1, .growthRate = 1},
         {}},
        {"the same stats and stories make no choice",
         {.money = -20, .growthRate = -1, .stopStoryId = 3003},
         {.money = -20, .growthRate = -1, .stopStoryId = 3003},
         {"pair: options A and B have the same effects on every stat and story: the choice "
          "changes nothing"}},
        {"the same stats with a story started on one side is a choice",
         {.money = -20, .capacity = 40, .startStoryId = 3001},
         {.money = -20, .capacity = 40},
         {}},
        {"no story id and a negative one both start nothing",
         {.publicOpinion = -2, .startStoryId = -1},
         {.publicOpinion = -2},
         {"pair: options A and B have the same effects on every stat and story: the choice "
          "changes nothing"}},
        {"two options without a cost are both free",
         {.money = 140, .vaccine = 1},
         {.publicOpinion = 1, .vaccine = 3},
         {"pair: options A and B are both free (neither costs anything on any stat): the choice "
          "has no price"}},
        {"one free option beside a costly one is a trade",
         {.publicOpinion = 2},
         {.money = 60, .publicOpinion = -2},
         {}},
    };
    for (const Case& test : cases) {
        // Whole lists are compared, so an extra fault, another order or a changed word in a
        // message fails the row.
        EXPECT_EQ(Faults(test.a, test.b), test.faults) << test.name;
    }
}

}  // namespace
}  // namespace tarnwick::lint
