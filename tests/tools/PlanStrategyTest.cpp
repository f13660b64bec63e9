// The plans a bot plays: what a plan string reads as, and what each rule picks on a small game
// (the simulation tests' content, with one suggestion the heuristic likes for the doctor).

#include "Plan.h"
#include "PlanStrategy.h"
#include "simulation/SimulationFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick::sim {
namespace {

// Checks plans from their text to the choices they make. ParsePlan turns a string into an advisor
// rule, an option rule and an optional ignored advisor, and PlanStrategy plays the result. The
// first two tests need the parser alone; the others use a fixture that loads content and starts a
// game, because the rules read the player or the session. Choices come back as positions in the
// offered list, so the order of a row's advisors or options is part of the case.
TEST(Plan, ReadsEveryRuleAndWritesItBackInFull) {
    struct Case {
        const char* text;
        const char* written;
    };
    // A lone random or heuristic fills both halves, and a forecast without a number gets 10 days.
    // The written form spells these out: "forecast/first" comes back as "forecast=10/first".
    for (const Case& c :
         {Case{"random", "random/random"}, Case{"heuristic", "heuristic/heuristic"},
          Case{"forecast/forecast", "forecast=10/forecast=10"},
          Case{"forecast=5/forecast=30", "forecast=5/forecast=30"},
          Case{"prefer=2004/cheapest", "prefer=2004/cheapest"},
          Case{"random/lowgrowth/ignore=2002", "random/lowgrowth/ignore=2002"},
          Case{"heuristic/vaccine/ignore=2005", "heuristic/vaccine/ignore=2005"},
          Case{"forecast/first", "forecast=10/first"}, Case{"random/second", "random/second"}}) {
        const Plan plan = ParsePlan(c.text);
        EXPECT_EQ(PlanText(plan), c.written) << c.text;
        // Reading the written form again must give an equal plan, so a part that the writer drops
        // or alters shows up here.
        EXPECT_EQ(ParsePlan(PlanText(plan)), plan) << c.text;
    }
    const Plan plan = ParsePlan("prefer=2003/forecast=4/ignore=2001");
    EXPECT_EQ(plan.advisor.kind, Plan::AdvisorKind::Prefer);
    EXPECT_EQ(plan.advisor.preferredId, 2003);
    EXPECT_EQ(plan.option.kind, Plan::OptionKind::Forecast);
    EXPECT_EQ(plan.option.forecastDays, 4);
    EXPECT_EQ(plan.ignoredId, 2001);
    // Without an ignore part the id is empty rather than some number that could be taken for an
    // advisor.
    EXPECT_FALSE(ParsePlan("heuristic").ignoredId.has_value());
}

TEST(Plan, RefusesAnythingElseNamingWhatIsWrong) {
    struct Case {
        const char* text;
        const char* named;
    };
    // The rows go from the wrong number of parts, through unknown rule names, to bad values. A
    // trailing slash leaves an option rule with an empty name, which is refused by that name. Ids
    // must be whole numbers of known advisors, so both 2006 and 20o1 fail. Forecast days of 0 and
    // 1001 are refused, as is a value on a rule that takes none. The last row prefers and ignores
    // the same advisor.
    for (const Case& c : {Case{"", "is not a plan"}, Case{"forecast", "is not a plan"},
                          Case{"a/b/c/d", "is not a plan"},
                          Case{"clever/heuristic", "unknown advisor rule \"clever\""},
                          Case{"heuristic/clever", "unknown option rule \"clever\""},
                          Case{"heuristic/", "unknown option rule \"\""},
                          Case{"prefer/first", "prefer needs an advisor id"},
                          Case{"prefer=2006/first", "\"2006\" is not an advisor id"},
                          Case{"prefer=20o1/first", "\"20o1\" is not an advisor id"},
                          Case{"forecast=0/first", "forecast days \"0\""},
                          Case{"heuristic/forecast=1001", "forecast days \"1001\""},
                          Case{"forecast=ten/first", "forecast days \"ten\""},
                          Case{"random=3/first", "advisor rule random takes no \"=3\""},
                          Case{"heuristic/first=1", "option rule first takes no \"=1\""},
                          Case{"heuristic/heuristic/ignore=1999", "\"1999\" is not an advisor id"},
                          Case{"heuristic/heuristic/ignore", "ignore needs an advisor id"},
                          Case{"heuristic/heuristic/skip=2001", "\"skip=2001\""},
                          Case{"prefer=2001/first/ignore=2001", "contradict"}}) {
        // A plan that parses falls through to ADD_FAILURE. An exception of another type is not
        // caught here, and the test framework reports it as a failure of the whole test.
        try {
            ParsePlan(c.text);
            ADD_FAILURE() << "\"" << c.text << "\" was taken for a plan";
        } catch (const std::invalid_argument& error) {
            // Only a fragment has to appear, so the rest of the message can be reworded without
            // touching this table.
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos)
                << c.text << ": " << error.what();
        }
    }
}

// The doctor's one suggestion gains vaccine, so the heuristic values the doctor above every other
// advisor, who have nothing to say and are all worth the same.
constexpr const char* DOCTOR_SUGGESTION = R"(<content>
  <suggestion id="4100" advisorId="2004" title="Doctor_Trial">
    <suggestionOptions>
      <suggestionOption text="A" vaccine="20"/>
      <suggestionOption text="B"/>
    </suggestionOptions>
  </suggestion>
</content>)";

// Gives each test a game with the doctor's suggestion loaded, and helpers that let the rows speak
// in advisor ids instead of list positions.
class PlanStrategyTest : public testing::SimulationTest {
protected:
    void SetUp() override {
        // The base set-up comes first, and the content goes in before the game starts, so a test
        // body begins with a running game that knows the suggestion.
        SimulationTest::SetUp();
        LoadContent(DOCTOR_SUGGESTION);
        StartGame();
    }

    // Keeps the order of the ids. This matters because, between advisors of equal worth, the rows
    // below expect the one offered first.
    AdvisorList Offer(const std::vector<std::int32_t>& ids) {
        AdvisorList advisors;
        for (const std::int32_t id : ids) {
            advisors.push_back(Find<AdvisorXmlModel>(id));
        }
        return advisors;
    }

    std::int32_t PickedAdvisor(const std::string& plan, const std::vector<std::int32_t>& ids) {
        // A new strategy for each call, so nothing it might remember from one row can affect the
        // next.
        PlanStrategy strategy(ParsePlan(plan));
        const AdvisorList advisors = Offer(ids);
        return advisors[strategy.ChooseAdvisor(player, advisors, random)]->id;
    }

    // Beds the forecast passes on the third night: 200 patients, growing 35 %, 30 %, 25 %.
    void CloseToTheBeds() {
        // The rate drops by 5 before each night's growth, so 40 gives 35 % first. 200 patients
        // become 270, then 351, then about 438, which is over the 400 beds on the third night.
        session().growthRate = 40;
        session().capacity = 400;
    }

    // The seed is fixed, and each test gets its own fixture object, so the draws in one test do
    // not depend on which tests ran before it.
    engine::RandomEngine random{3};
};

TEST_F(PlanStrategyTest, AdvisorRulesPickWhatTheySayAndFallBackOnTheHeuristic) {
    struct Case {
        const char* plan;
        std::vector<std::int32_t> offered;
        std::int32_t picked;
    };
    for (const Case& c : {
             // 2004 is the doctor, whom the heuristic picks wherever the plan lets it. With 2004
             // ignored the others tie and the first offered wins: 2001 from {2001, 2004, 2005},
             // but 2002 from {2002, 2004, 2003}. A preferred advisor who is offered wins from any
             // position, as 2001 does from the last place.
             Case{"heuristic", {2001, 2004, 2005}, 2004},
             Case{"prefer=2003/heuristic", {2001, 2003, 2004}, 2003},
             // Not offered: the heuristic's pick.
             Case{"prefer=2003/heuristic", {2001, 2002, 2004}, 2004},
             // Ignored: the heuristic's pick among the others, all alike here.
             Case{"heuristic/heuristic/ignore=2004", {2001, 2004, 2005}, 2001},
             Case{"prefer=2005/heuristic/ignore=2004", {2002, 2004, 2003}, 2002},
             Case{"prefer=2001/heuristic/ignore=2004", {2002, 2004, 2001}, 2001},
             // The only one offered is taken, ignored or not.
             Case{"heuristic/heuristic/ignore=2004", {2004}, 2004},
             // No crossing in sight, money and opinion fine: the lab scientist, else the
             // heuristic.
             Case{"forecast/forecast", {2001, 2003, 2005}, 2003},
             Case{"forecast/forecast", {2001, 2004, 2005}, 2004},
         }) {
        EXPECT_EQ(PickedAdvisor(c.plan, c.offered), c.picked) << c.plan;
    }
}

TEST_F(PlanStrategyTest, TheForecastRuleAnswersTheCrossingThenMoneyThenOpinion) {
    struct Case {
        const char* plan;
        std::int32_t money;
        std::int32_t publicOpinion;
        bool crossing;
        std::vector<std::int32_t> offered;
        std::int32_t picked;
    };
    for (const Case& c : {
             // With a crossing ahead 2005 is picked, or 2004 when 2005 is not offered, and it
             // comes before money: at money 100 with neither of them offered the pick is 2001, not
             // 2002. Without a crossing, money 149 is short and leads to 2002, while 150 is enough
             // and lets an opinion of 24 lead to 2001. The forecast window includes its last day:
             // 3 days see a crossing on the third night, 2 do not.
             Case{"forecast/forecast", 500, 60, true, {2001, 2004, 2005}, 2005},
             Case{"forecast/forecast", 500, 60, true, {2001, 2002, 2004}, 2004},
             Case{"forecast/forecast", 100, 10, true, {2001, 2002, 2003}, 2001},
             // The crossing comes on the third night: beyond two days it is not seen.
             Case{"forecast=2/forecast", 500, 60, true, {2001, 2003, 2005}, 2003},
             Case{"forecast=3/forecast", 500, 60, true, {2001, 2003, 2005}, 2005},
             Case{"forecast/forecast", 149, 10, false, {2001, 2002, 2003}, 2002},
             Case{"forecast/forecast", 150, 24, false, {2001, 2002, 2003}, 2001},
             Case{"forecast/forecast", 149, 60, false, {2001, 2003, 2005}, 2003},
             // Its pick ignored: the heuristic's among the others, not the next in its order.
             Case{"forecast/forecast/ignore=2005", 500, 60, true, {2001, 2004, 2005}, 2004},
             Case{"forecast/forecast/ignore=2005", 500, 60, true, {2001, 2003, 2005}, 2001},
         }) {
        // Each row needs a new game, or the growth rate and beds from a crossing row would carry
        // over into the rows without one. The row's figures are set after the start so that they
        // are not replaced by the starting ones.
        StartGame();
        session().money = c.money;
        session().publicOpinion = c.publicOpinion;
        if (c.crossing) {
            CloseToTheBeds();
        }
        EXPECT_EQ(PickedAdvisor(c.plan, c.offered), c.picked)
            << c.plan << " money " << c.money << " opinion " << c.publicOpinion;
    }
}

// The stats the option rules are tried on. A default of 0 leaves a stat alone, so an empty set of
// braces is an option that does nothing.
struct Effects {
    std::int32_t money = 0;
    std::int32_t capacity = 0;
    std::int32_t growthRate = 0;
    std::int32_t vaccine = 0;
};

// Options keep the order of the list, so the index a strategy returns is also the index into the
// row.
SuggestionXmlModel SuggestionOf(const std::vector<Effects>& options) {
    SuggestionXmlModel suggestion;
    for (const Effects& effects : options) {
        auto option = std::make_shared<SuggestionOptionXmlModel>();
        option->moneyModifier = effects.money;
        option->capacityModifier = effects.capacity;
        option->growthRateModifier = effects.growthRate;
        option->vaccineModifier = effects.vaccine;
        suggestion.suggestionOptionsList.push_back(std::move(option));
    }
    return suggestion;
}

TEST_F(PlanStrategyTest, OptionRulesPickWhatTheySayWithTiesBrokenByTheHeuristic) {
    struct Case {
        const char* plan;
        std::vector<Effects> options;
        // Rows with true start from CloseToTheBeds, where the beds run out on the third night; the
        // others play on the starting figures.
        bool closeToTheBeds;
        std::size_t picked;
    };
    const Effects nothing{};
    const Effects ruinous{.money = -600};
    const Effects someVaccine{.vaccine = 5};
    for (const Case& c : {
             // The ruinous option shows which rule is at work: the heuristic avoids it, while
             // first and second take it by position. With a single option, second falls back to
             // index 0. Cheapest means the highest money modifier, so 30 beats 0 and -10 beats
             // -50. Equal prices go to the option with vaccine 5 in either position, so the tie is
             // broken by worth and not by order. For the bed rows, 200 more beds make 600: about
             // 438 patients grow by 20 % to 526 and by 15 % to 605, which crosses on the fifth
             // night.
             Case{"heuristic", {ruinous, nothing}, false, 1},
             Case{"heuristic/first", {ruinous, nothing}, false, 0},
             Case{"heuristic/second", {nothing, ruinous}, false, 1},
             Case{"heuristic/second", {nothing}, false, 0},
             Case{"heuristic/cheapest", {{.money = -50}, {.money = -10}}, false, 1},
             // An income is cheaper than nothing.
             Case{"heuristic/cheapest", {nothing, {.money = 30}}, false, 1},
             Case{"heuristic/cheapest", {{.money = -10}, {.money = -10, .vaccine = 5}}, false, 1},
             Case{"heuristic/cheapest", {{.money = -10, .vaccine = 5}, {.money = -10}}, false, 0},
             Case{"heuristic/lowgrowth", {{.growthRate = 2}, {.growthRate = -3}}, false, 1},
             Case{"heuristic/lowgrowth", {someVaccine, nothing}, false, 0},
             Case{"heuristic/lowgrowth", {nothing, someVaccine}, false, 1},
             // Most vaccine, even at a ruinous price.
             Case{"heuristic/vaccine", {someVaccine, {.money = -600, .vaccine = 8}}, false, 1},
             Case{"heuristic/vaccine", {{.money = -600, .vaccine = 5}, someVaccine}, false, 1},
             // More beds put the crossing from the third night to the fifth; the vaccine the
             // heuristic prefers leaves it on the third.
             Case{"heuristic", {{.capacity = 200}, {.vaccine = 80}}, true, 1},
             Case{"heuristic/forecast", {{.capacity = 200}, {.vaccine = 80}}, true, 0},
             Case{"heuristic/forecast", {{.vaccine = 80}, {.capacity = 200}}, true, 1},
             // No crossing within the days looked at: a tie.
             Case{"heuristic/forecast=2", {{.capacity = 200}, {.vaccine = 80}}, true, 1},
             // No crossing at all beats a late one.
             Case{"heuristic/forecast", {{.capacity = 200}, {.growthRate = -30}}, true, 1},
         }) {
        // Starting again undoes the bed figures of an earlier row, so a row with false is not
        // judged on a crossing it did not ask for.
        StartGame();
        if (c.closeToTheBeds) {
            CloseToTheBeds();
        }
        PlanStrategy strategy(ParsePlan(c.plan));
        EXPECT_EQ(strategy.ChooseOption(session(), SuggestionOf(c.options), random), c.picked)
            << c.plan;
    }
}

TEST_F(PlanStrategyTest, TheRandomRulesDrawEveryChoiceFromTheBotsNumbers) {
    PlanStrategy strategy(ParsePlan("random"));
    const AdvisorList advisors = Offer({2001, 2002, 2003});
    // Two options without effects give no reason to prefer either, so a spread between them can
    // only come from drawing.
    const SuggestionXmlModel suggestion = SuggestionOf({{}, {}});
    std::vector<int> advisorsPicked(3, 0);
    std::vector<int> optionsPicked(2, 0);
    for (int day = 0; day < 200; ++day) {
        // at() throws on an index beyond the offered list, so a draw out of range fails the test
        // instead of writing past the counters. Both choices take their numbers from the same
        // engine in turn.
        ++advisorsPicked.at(strategy.ChooseAdvisor(player, advisors, random));
        ++optionsPicked.at(strategy.ChooseOption(session(), suggestion, random));
    }
    for (const int times : advisorsPicked) {
        // An even draw gives about 67 picks for each of three advisors in 200 days, with a
        // standard deviation near 7. A floor of 30 leaves more than five deviations of room, yet
        // still fails a rule that sticks to one advisor.
        EXPECT_GT(times, 30);
    }
    for (const int times : optionsPicked) {
        // The same reasoning for two options: about 100 picks each are expected, again with a
        // deviation near 7.
        EXPECT_GT(times, 60);
    }
}

}  // namespace
}  // namespace tarnwick::sim
