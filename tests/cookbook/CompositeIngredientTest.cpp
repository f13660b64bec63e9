// How the five composites combine their children's answers, use by use, as one table of cases;
// then whole recipes on a chef, timed to the exact fixed tick on which they end.

#include "cookbook/Chef.h"
#include "cookbook/CookbookFixture.h"
#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "cookbook/Recipe.h"
#include "cookbook/SequenceIngredient.h"
#include "platform/core/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

using testing::CookbookFixture;
using testing::ScriptedIngredient;

// Builds small object trees from inline XML, drives them and compares what comes back with tables
// of expected results. The composite table calls Prepare and Use on the composite directly, with
// no frames run, and turns its answers into a string of letters, while scripted children count how
// often they were prepared and used. A separate test checks which children a sequence gathers and
// which recipe they are handed. The timing table instead cooks recipes on a chef and counts fixed
// ticks until the completion callback runs.
char Letter(CookbookStatus status) {
    switch (status) {
        case CookbookStatus::Running:
            return 'R';
        case CookbookStatus::Success:
            return 'S';
        case CookbookStatus::Failure:
            return 'F';
    }
    // Reached only for a value outside the three cases; no expected string holds this character,
    // so such an answer fails the comparison.
    return '?';
}

// The length of answers sets how many uses the test makes, and calls decides which children are
// checked. A prepares list that is not empty needs an entry for each entry of calls, because both
// are read with the same index.
struct CompositeCase {
    const char* name;
    const char* composite;              // the composite's element
    std::vector<const char*> children;  // each child's script
    const char* answers;                // the composite's answer to each use, in order
    // Repeated answers count too: in ParallelAsksFinishedChildrenAgainUntilAllSucceed the first
    // child succeeds on use 1 but is asked again on uses 2 and 3, which gives 3.
    std::vector<int> calls;             // Use calls each child received by then
    // Includes the restarts a loop makes. LoopRestartsAfterItsLastChildAndNeverEnds expects 4
    // after three uses: one from the test's own Prepare and one at the end of each pass. The
    // counted loop of 3 expects 3, since its last pass restarts nothing.
    std::vector<int> prepares;          // Prepare calls each child received (empty: not checked)
};

void PrintTo(const CompositeCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class CompositeRules : public CookbookFixture,
                       public ::testing::WithParamInterface<CompositeCase> {};

// Children use letters R, S, F per use; "R;S" runs once, then succeeds.
const CompositeCase compositeCases[] = {
    {"SequenceChainsInstantChildrenInOneUse",
     "<SequenceIngredient/>",
     {"S", "S", "S"},
     "S",
     {1, 1, 1},
     {1, 1, 1}},
    {"SequenceWaitsOnItsRunningChild", "<SequenceIngredient/>", {"R;S", "S"}, "RS", {2, 1}, {1, 1}},
    {"SequenceFailsOnAFailingChildAndKeepsItsAnswer",
     "<SequenceIngredient/>",
     {"S", "F", "S"},
     "FFF",
     {1, 1, 0},
     {1, 1, 0}},
    {"SequenceWithoutChildrenSucceeds", "<SequenceIngredient/>", {}, "SS", {}, {}},
    {"ParallelAsksFinishedChildrenAgainUntilAllSucceed",
     "<ParallelIngredient/>",
     {"S", "R;R;S"},
     "RRS",
     {3, 3},
     {1, 1}},
    {"ParallelFailsAtOnceWhileAnotherChildRuns",
     "<ParallelIngredient/>",
     {"R", "F"},
     "FF",
     {1, 1},
     {1, 1}},
    {"ParallelWithoutChildrenSucceeds", "<ParallelIngredient/>", {}, "S", {}, {}},
    {"FallbackSucceedsOnTheFirstChildThatSucceeds",
     "<FallbackIngredient/>",
     {"F", "S", "S"},
     "S",
     {1, 1, 0},
     {1, 1, 0}},
    {"FallbackWaitsOnItsRunningChild", "<FallbackIngredient/>", {"R;F", "S"}, "RS", {2, 1}, {1, 1}},
    {"FallbackFailsWhenEveryChildFails", "<FallbackIngredient/>", {"F", "F"}, "FF", {1, 1}, {1, 1}},
    {"FallbackWithoutChildrenFails", "<FallbackIngredient/>", {}, "F", {}, {}},
    {"LoopRestartsAfterItsLastChildAndNeverEnds", "<LoopIngredient/>", {"S"}, "RRR", {3}, {4}},
    {"LoopCountsAFailingChildAsFinished", "<LoopIngredient/>", {"F"}, "RR", {2}, {3}},
    {"LoopBeginsEachPassOnTheNextUse", "<LoopIngredient/>", {"S", "R;S"}, "RRR", {2, 3}, {2, 2}},
    {"LoopWithoutChildrenRunsForever", "<LoopIngredient/>", {}, "RR", {}, {}},
    {"CountedLoopRunsItsPassesThenKeepsSuccess",
     "<CountedLoopIngredient times=\"3\"/>",
     {"S"},
     "RRSS",
     {3},
     {3}},
    {"CountedLoopRestartsWithAFreshChild",
     "<CountedLoopIngredient times=\"2\"/>",
     {"R;S"},
     "RRRS",
     {4},
     {2}},
    {"CountedLoopChainsChildrenWithinAPass",
     "<CountedLoopIngredient times=\"2\"/>",
     {"S", "S"},
     "RS",
     {2, 2},
     {2, 2}},
    {"CountedLoopOfNoTimesRunsOnePass",
     "<CountedLoopIngredient times=\"0\"/>",
     {"S"},
     "S",
     {1},
     {1}},
    {"CountedLoopStallsOnAFailingChild",
     "<CountedLoopIngredient times=\"3\"/>",
     {"F"},
     "RRR",
     {3},
     {1}},
    {"CountedLoopWithoutChildrenRunsForever",
     "<CountedLoopIngredient times=\"1\"/>",
     {},
     "RR",
     {},
     {}},
};

// Traced for LoopBeginsEachPassOnTheNextUse, with children S and R;S: use 1 gets S and then R, use
// 2 gets S from the second child and ends the pass, use 3 starts over with S and then R. The loop
// answers R each time, the children are called 2 and 3 times, and both are prepared twice.
TEST_P(CompositeRules, AnswersEachUseAsTheRulesSay) {
    const CompositeCase& testCase = GetParam();
    std::string xml = std::string("<object name=\"Composite\">") + testCase.composite;
    for (std::size_t i = 0; i < testCase.children.size(); ++i) {
        xml += "<object name=\"Child" + std::to_string(i) + "\"><ScriptedIngredient answers=\"" +
               testCase.children[i] + "\"/></object>";
    }
    xml += "</object>";
    engine::GameObject& root = Build(xml);
    // Asking for the base type lets one test body drive whichever composite the row names.
    auto& composite = Get<Ingredient>(root);

    // Prepared just once, so the letters after a final answer show whether the composite keeps it,
    // as in FFF.
    composite.Prepare();
    std::string answers;
    for (std::size_t use = 0; testCase.answers[use] != '\0'; ++use) {
        // The scripted children ignore the time step; only the number of uses moves them on.
        answers += Letter(composite.Use(0.02f));
    }

    EXPECT_EQ(answers, testCase.answers);
    // Rows without children leave calls empty and skip these checks.
    for (std::size_t i = 0; i < testCase.calls.size(); ++i) {
        const auto& child = Get<ScriptedIngredient>(root, "Child" + std::to_string(i));
        EXPECT_EQ(child.calls, testCase.calls[i]) << "Use calls of child " << i;
        if (!testCase.prepares.empty()) {
            EXPECT_EQ(child.prepares, testCase.prepares[i]) << "Prepare calls of child " << i;
        }
    }
}

// The row's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Composites, CompositeRules, ::testing::ValuesIn(compositeCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

class CompositeGathering : public CookbookFixture {};

TEST_F(CompositeGathering, TakesSwitchedOnChildrenOnceAndHandsThemItsRecipe) {
    engine::GameObject& root = Build(R"(
        <object name="Dish"><Recipe/>
          <object name="Steps"><SequenceIngredient/>
            <object name="On"><ScriptedIngredient/></object>
            <object name="Off" active="false"><ScriptedIngredient/></object>
            <object name="Plain"/>
            <object name="Inner"><ParallelIngredient/>
              <object name="Deep"><ScriptedIngredient/></object>
            </object>
          </object>
        </object>)");
    auto& recipe = Get<Recipe>(root);
    auto& steps = Get<SequenceIngredient>(root, "Steps");
    // Done after Build has awoken the active objects: the child is active from here on, yet it
    // must not join the list gathered before.
    root.Find("Steps/Off")->SetActive(true);

    // A wrong size stops the test here, since the next lines index both entries.
    ASSERT_EQ(steps.ingredients().size(), 2u) << "switched-off and bare children are left out";
    EXPECT_EQ(steps.ingredients()[0].Get(), &Get<ScriptedIngredient>(root, "Steps/On"));
    EXPECT_EQ(steps.ingredients()[1].Get(), &Get<Ingredient>(root, "Steps/Inner"));
    EXPECT_EQ(Get<ScriptedIngredient>(root, "Steps/On").recipe().Get(), &recipe);
    // Deep sits below the nested parallel, so the recipe has to reach further than the sequence's
    // direct children.
    EXPECT_EQ(Get<ScriptedIngredient>(root, "Steps/Inner/Deep").recipe().Get(), &recipe);

    steps.Prepare();
    // None of these steps has a script, so they answer S by default and the sequence, with the
    // parallel inside it, finishes in one use.
    EXPECT_EQ(steps.Use(0.02f), CookbookStatus::Success);
    EXPECT_EQ(Get<ScriptedIngredient>(root, "Steps/Off").calls, 0)
        << "a child switched on after gathering is not part of the sequence";
}

// A whole recipe cooked by a chef: the fixed tick on which its completion is reported.
struct TimingCase {
    const char* name;
    const char* steps;  // the recipe's children
    // A function rather than a number, so that TicksToReach reads the engine's fixed step while
    // the test runs and not while this table is being initialised.
    std::function<int()> expectedTick;
};

void PrintTo(const TimingCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class RecipeTiming : public CookbookFixture, public ::testing::WithParamInterface<TimingCase> {};

// If a half-second delay takes n ticks, the counted loop of three takes 3n, because each pass
// begins on the next use. Two such delays in a row take 2n - 1, because they share the tick on
// which the first ends and the second starts.
const TimingCase timingCases[] = {
    {"EmptyRecipe", "", [] { return 1; }},
    {"InstantStepsChainWithinOneTick", R"(
        <object name="Show"><ActivateGameObjectIngredient targetGameObject="../../Target" active="true"/></object>
        <object name="Pass"><SuccessIngredient/></object>
        <object name="NoWait"><DelayIngredient delay="0"/></object>
        <object name="Steps"><SequenceIngredient/>
          <object name="Inner"><SuccessIngredient/></object>
        </object>)",
     [] { return 1; }},
    // The float sum of 0.02 s steps first reaches 2 on tick 101, not 100.
    {"TwoSecondDelay", R"(<object name="Wait"><DelayIngredient delay="2"/></object>)",
     [] { return testing::TicksToReach(2.0f); }},
    {"ParallelOfOneAndTwoSeconds", R"(
        <object name="Both"><ParallelIngredient/>
          <object name="Short"><DelayIngredient delay="1"/></object>
          <object name="Long"><DelayIngredient delay="2"/></object>
        </object>)",
     [] { return testing::TicksToReach(2.0f); }},
    {"CountedLoopOfThreeHalfSeconds", R"(
        <object name="Thrice"><CountedLoopIngredient times="3"/>
          <object name="Half"><DelayIngredient delay="0.5"/></object>
        </object>)",
     [] { return 3 * testing::TicksToReach(0.5f); }},
    // The second delay is prepared and used with the same step in the tick the first one ends.
    {"NextStepUsesTheTickItStartsIn", R"(
        <object name="First"><DelayIngredient delay="0.5"/></object>
        <object name="Second"><DelayIngredient delay="0.5"/></object>)",
     [] { return 2 * testing::TicksToReach(0.5f) - 1; }},
};

TEST_P(RecipeTiming, CompletesOnTheExpectedFixedTick) {
    const TimingCase& testCase = GetParam();
    // Target is a sibling of Dish because the path ../../Target in a row is followed from a step:
    // up to Dish, up to Kitchen, then down.
    engine::GameObject& kitchen = Build(std::string(R"(<object name="Kitchen"><Chef/>
        <object name="Target" active="false"/>
        <object name="Dish"><Recipe/>)") +
                                        testCase.steps + "</object></object>");
    int completions = 0;
    // A refused recipe would never report completion, so the test stops here instead of waiting
    // for it.
    ASSERT_TRUE(Get<Chef>(kitchen).Cook(&Get<Recipe>(kitchen, "Dish"), [&] { ++completions; }));

    // TicksUntil gives up with -1 after 1000 ticks, which matches no expected tick, so a recipe
    // that never ends fails instead of hanging.
    EXPECT_EQ(TicksUntil([&] { return completions > 0; }), testCase.expectedTick());
    // Further ticks give a second completion report the chance to show up before the count is
    // compared with 1.
    RunFixedTicks(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Get<Chef>(kitchen).recipesQueue().Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Recipes, RecipeTiming, ::testing::ValuesIn(timingCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace tarnwick
