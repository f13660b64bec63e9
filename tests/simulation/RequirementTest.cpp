// Requirements as the selection policy sees them: a suggestion's group is a conjunction, each
// phase or story list a disjunction, nested groups join the outer conjunction, empty lists and
// groups always hold, and a story requirement follows the stories options start and stop. The
// session answers the requirements' questions through its GameRequirementContext.

#include "SimulationFixture.h"
#include "content/GamePhaseRequirementXmlModel.h"
#include "content/RequirementGroupXmlModel.h"
#include "simulation/GameRequirementContext.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

// Each suggestion isolates one form of requirement, and its place in the list is its place in the
// expected strings below. 4003 joins a phase list and a story list, 4004 has a story list alone,
// and 4005 puts its story in a nested group.
constexpr const char* SUGGESTIONS = R"(<content>
  <suggestion id="4001" advisorId="2001" title="NoRequirements"/>
  <suggestion id="4002" advisorId="2001" title="EmptyGroup"><requirements/></suggestion>
  <suggestion id="4003" advisorId="2001" title="Phase1or2AndStory10">
    <requirements>
      <gamePhaseRequirement><phaseId>1</phaseId><phaseId>2</phaseId></gamePhaseRequirement>
      <gameStoryRequirement><storyId>10</storyId></gameStoryRequirement>
    </requirements>
  </suggestion>
  <suggestion id="4004" advisorId="2001" title="Story10or11">
    <requirements>
      <gameStoryRequirement><storyId>10</storyId><storyId>11</storyId></gameStoryRequirement>
    </requirements>
  </suggestion>
  <suggestion id="4005" advisorId="2001" title="Phase1AndNestedStory12">
    <requirements>
      <gamePhaseRequirement><phaseId>1</phaseId></gamePhaseRequirement>
      <requirements>
        <gameStoryRequirement><storyId>12</storyId></gameStoryRequirement>
      </requirements>
    </requirements>
  </suggestion>
  <suggestion id="4006" advisorId="2001" title="EmptyLists">
    <requirements><gamePhaseRequirement/><gameStoryRequirement/></requirements>
  </suggestion>
</content>)";

// One game state and the answers it should give. The first letter of `expected` belongs to 4001
// and the last to 4006, so a failed comparison shows at once which suggestion differs.
struct AvailabilityCase {
    std::int32_t phaseId;
    std::vector<std::int32_t> activeStoryIds;
    // 'T' or 'F' for suggestions 4001 to 4006.
    std::string expected;
};

// Writes the state only, for example "phase 1, stories [11;12;]"; the expected letters appear in
// the failure message anyway.
std::ostream& operator<<(std::ostream& out, const AvailabilityCase& c) {
    out << "phase " << c.phaseId << ", stories [";
    for (const std::int32_t id : c.activeStoryIds) {
        out << id << ";";
    }
    return out << "]";
}

class RequirementTest : public testing::SimulationTest {
protected:
    // An override replaces the base method, so the fixture's own setup has to be called
    // explicitly, and before the suggestions are loaded on top of it.
    void SetUp() override {
        SimulationTest::SetUp();
        LoadContent(SUGGESTIONS);
    }

    bool IsAvailable(std::int32_t suggestionId) {
        return Find<SuggestionXmlModel>(suggestionId)->IsAvailable(Context());
    }
    // Built anew for each question from the session as it is now, so a test has to start a game
    // before it asks.
    GameRequirementContext Context() { return GameRequirementContext(session()); }
};

class AvailabilityTableTest : public RequirementTest,
                              public ::testing::WithParamInterface<AvailabilityCase> {};

// All six answers are collected before the one comparison, so a failure shows the whole pattern
// instead of stopping at the first wrong suggestion.
TEST_P(AvailabilityTableTest, ConjunctionOfDisjunctionsOverPhaseAndActiveStories) {
    const AvailabilityCase& c = GetParam();
    StartGame(c.phaseId);
    SetActiveStories(c.activeStoryIds);
    std::string actual;
    for (std::int32_t id = 4001; id <= 4006; ++id) {
        actual += IsAvailable(id) ? 'T' : 'F';
    }
    EXPECT_EQ(actual, c.expected);
}

// In phase 3 with story 10, 4003 fails on its phase list while 4004 holds, which gives TTFTFT.
// With story 12, 4005 holds in phase 1 but not in phase 2, so the nested group adds to the outer
// phase condition and does not replace it. The letters for 4001, 4002 and 4006 are T in every row.
INSTANTIATE_TEST_SUITE_P(
    Table, AvailabilityTableTest,
    ::testing::Values(AvailabilityCase{1, {}, "TTFFFT"}, AvailabilityCase{1, {10}, "TTTTFT"},
                      AvailabilityCase{2, {10}, "TTTTFT"}, AvailabilityCase{3, {10}, "TTFTFT"},
                      AvailabilityCase{1, {12}, "TTFFTT"}, AvailabilityCase{2, {12}, "TTFFFT"},
                      AvailabilityCase{1, {11, 12}, "TTFTTT"},
                      AvailabilityCase{0, {10, 11, 12}, "TTFTFT"}));

TEST_F(RequirementTest, HoldsWhileEitherStoryIsActiveAndStopsWithTheLastOfThem) {
    StartGame();
    const auto suggestion = Find<SuggestionXmlModel>(4004);
    EXPECT_FALSE(suggestion->IsAvailable(Context()));

    // The first argument is the story to start and the second the story to stop, with 0 for none.
    // The same suggestion object is asked after each step, so its answer has to follow the session
    // and cannot be remembered from before.
    session().ApplySuggestionOption(StoryOption(10, 0));
    EXPECT_TRUE(suggestion->IsAvailable(Context())) << "started by an option";
    session().ApplySuggestionOption(StoryOption(11, 0));
    session().ApplySuggestionOption(StoryOption(0, 10));
    EXPECT_TRUE(suggestion->IsAvailable(Context())) << "story 11 is still active";
    session().ApplySuggestionOption(StoryOption(0, 11));
    EXPECT_FALSE(suggestion->IsAvailable(Context())) << "the last of its stories was stopped";
}

TEST_F(RequirementTest, TheGameContextAnswersFromTheSessionsCurrentPhaseDayAndStories) {
    GameSession& game = StartGame();
    // The day is 7 when phase 2 starts and moves to 9 afterwards. With two different values the
    // test can tell the phase's start day from the current day.
    game.day = 7;
    game.StartGamePhase(2);
    game.day = 9;
    game.growthRate = -13;
    SetActiveStories({11, 12});
    const GameRequirementContext context = Context();
    EXPECT_EQ(context.GetGamePhaseId(), 2);
    EXPECT_EQ(context.GetGamePhaseStartDay(), 7);
    EXPECT_EQ(context.GetDay(), 9);
    EXPECT_EQ(context.GetGrowthRate(), -13);
    EXPECT_FALSE(context.IsGameStoryActive(10));
    EXPECT_TRUE(context.IsGameStoryActive(11));
    EXPECT_TRUE(context.IsGameStoryActive(12));

    // A session that is only constructed has not entered a phase. The question must end in an
    // exception, not in an id such as 0, which is the tutorial's.
    GameSession unstarted;
    EXPECT_THROW(GameRequirementContext(unstarted).GetGamePhaseId(), std::logic_error)
        << "a session without a phase has no phase to answer with";
}

}  // namespace
}  // namespace tarnwick
