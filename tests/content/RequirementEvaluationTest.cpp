// Requirements and phase end conditions answered by the content alone: they ask the running game
// only the narrow questions of RequirementContext, so a context of fixed facts evaluates them
// with no session, and a group with nothing to test asks nothing at all.

#include "ContentTestSupport.h"
#include "content/GamePhaseXmlModel.h"
#include "content/RequirementContext.h"
#include "content/RequirementGroupXmlModel.h"
#include "content/SuggestionXmlModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

// The facts of a game that is not running anywhere.
class FixedContext : public RequirementContext {
public:
    // With the default empty list no story counts as active.
    bool IsGameStoryActive(std::int32_t gameStoryId) const override {
        return std::find(activeStoryIds.begin(), activeStoryIds.end(), gameStoryId) !=
               activeStoryIds.end();
    }
    std::int32_t GetGamePhaseId() const override { return phaseId; }
    std::int32_t GetGamePhaseStartDay() const override { return phaseStartDay; }
    std::int32_t GetDay() const override { return day; }
    std::int32_t GetGrowthRate() const override { return growthRate; }

    // The facts are public and start at zero or empty, so a test sets only those its conditions
    // read and may change them between two evaluations.
    std::vector<std::int32_t> activeStoryIds;
    std::int32_t phaseId = 0;
    std::int32_t phaseStartDay = 0;
    std::int32_t day = 0;
    std::int32_t growthRate = 0;
};

// A context that fails any question put to it.
class SilentContext : public RequirementContext {
public:
    bool IsGameStoryActive(std::int32_t /*gameStoryId*/) const override { throw Asked(); }
    std::int32_t GetGamePhaseId() const override { throw Asked(); }
    std::int32_t GetGamePhaseStartDay() const override { throw Asked(); }
    std::int32_t GetDay() const override { throw Asked(); }
    std::int32_t GetGrowthRate() const override { throw Asked(); }

private:
    // Returns the error instead of throwing it, so that each override can say throw itself and
    // needs no return value after it.
    static std::logic_error Asked() { return std::logic_error("the context was asked"); }
};

class RequirementEvaluationTest : public testing::ContentTest {
protected:
    // Parses the text anew on each call, so an answer depends only on the text and the facts
    // passed in and nothing carries over from an earlier evaluation.
    bool Available(const std::string& requirementsXml, const RequirementContext& context) {
        SuggestionXmlModel suggestion;
        suggestion.Initialize(Parse("<suggestion>" + requirementsXml + "</suggestion>"));
        return suggestion.IsAvailable(context);
    }
    // The text must contain an endConditions element, because the group is dereferenced here.
    bool PhaseEnds(const std::string& endConditionsXml, const RequirementContext& context) {
        GamePhaseXmlModel phase;
        phase.Initialize(Parse("<gamePhase>" + endConditionsXml + "</gamePhase>"));
        return phase.endConditions->IsSatisfied(context);
    }
};

// Within one requirement a single matching id is enough, while a group needs all its members to
// hold. Phase 2 matches the list 2, 3 and story 11 matches 10, 11, so the first check passes; each
// later one breaks just one of the two.
TEST_F(RequirementEvaluationTest, PhaseAndStoryListsAreAnsweredByTheContextsFacts) {
    FixedContext context;
    context.phaseId = 2;
    context.activeStoryIds = {11};
    const std::string phase2or3AndStory10or11 =
        "<requirements><gamePhaseRequirement><phaseId>2</phaseId><phaseId>3</phaseId>"
        "</gamePhaseRequirement><gameStoryRequirement><storyId>10</storyId><storyId>11</storyId>"
        "</gameStoryRequirement></requirements>";
    EXPECT_TRUE(Available(phase2or3AndStory10or11, context));
    context.activeStoryIds = {12};
    EXPECT_FALSE(Available(phase2or3AndStory10or11, context)) << "neither story is active";
    context.activeStoryIds = {10};
    context.phaseId = 1;
    EXPECT_FALSE(Available(phase2or3AndStory10or11, context)) << "another phase";

    // Any question to this context throws, so a plain true here also shows that the empty lists
    // were settled without asking.
    const SilentContext silent;
    EXPECT_TRUE(Available("", silent)) << "no requirements";
    EXPECT_TRUE(Available("<requirements/>", silent));
    EXPECT_TRUE(
        Available("<requirements><gamePhaseRequirement/><gameStoryRequirement/>"
                  "<requirements/></requirements>",
                  silent))
        << "empty lists allow every phase and every set of stories";
}

// One satisfied condition is enough to end the phase, whereas a requirement group needs all of its
// members.
TEST_F(RequirementEvaluationTest, EndConditionsReadTheDaysSinceThePhaseStartedAndTheGrowthRate) {
    const std::string fiveDaysOrGrowthOutsideMinus5To20 =
        "<endConditions><gamePhaseDurationCondition days=\"5\"/>"
        "<gamePhaseGrowthCondition minGrowthRate=\"-5\" maxGrowthRate=\"20\"/></endConditions>";
    FixedContext context;
    // Day 7 minus start day 3 gives 4 days, one short of 5, and a growth rate of 20 sits on the
    // upper bound, which still belongs to the band. Neither condition holds.
    context.phaseStartDay = 3;
    context.day = 7;
    context.growthRate = 20;
    EXPECT_FALSE(PhaseEnds(fiveDaysOrGrowthOutsideMinus5To20, context));
    context.day = 8;
    EXPECT_TRUE(PhaseEnds(fiveDaysOrGrowthOutsideMinus5To20, context)) << "five days have passed";
    // Only 4 - 3 = 1 day has passed, so the growth rate of -6, just under -5, must end the phase
    // alone.
    context.day = 4;
    context.growthRate = -6;
    EXPECT_TRUE(PhaseEnds(fiveDaysOrGrowthOutsideMinus5To20, context)) << "growth below the band";

    // The true difference is 4294967295, which does not fit 32 bits; wrapped round it would be -1,
    // less than 5 days, and the phase would go on. Growth 0 lies inside the band, so only the
    // duration can give true.
    context.phaseStartDay = std::numeric_limits<std::int32_t>::min();
    context.day = std::numeric_limits<std::int32_t>::max();
    context.growthRate = 0;
    EXPECT_TRUE(PhaseEnds(fiveDaysOrGrowthOutsideMinus5To20, context))
        << "the days passed saturate instead of wrapping round";
    // The opposite of an empty requirements group, which lets everything through: with no
    // condition to meet, the phase goes on.
    EXPECT_FALSE(PhaseEnds("<endConditions/>", SilentContext())) << "an empty group never holds";
}

}  // namespace
}  // namespace tarnwick
