// The kept availability of a list of suggestions answers as the requirements evaluated afresh do,
// through phases that start, story lines that start and stop (by options or set by hand) and new
// games, and it evaluates again only what a change can reach and it has not seen before: a
// requirement kind that reads the day is evaluated again when the day changes, and one that reads
// the phase is not.

#include "SimulationFixture.h"
#include "content/RequirementGroupXmlModel.h"
#include "content/RequirementXmlModel.h"
#include "simulation/GameRequirementContext.h"
#include "simulation/IGamePhase.h"
#include "simulation/SuggestionAvailability.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

constexpr const char* SUGGESTIONS = R"(<content>
  <suggestion id="4001" advisorId="2001" title="NoRequirements"/>
  <suggestion id="4002" advisorId="2001" title="Phase1or2AndStory10">
    <requirements>
      <gamePhaseRequirement><phaseId>1</phaseId><phaseId>2</phaseId></gamePhaseRequirement>
      <gameStoryRequirement><storyId>10</storyId></gameStoryRequirement>
    </requirements>
  </suggestion>
  <suggestion id="4003" advisorId="2001" title="Story10or11">
    <requirements>
      <gameStoryRequirement><storyId>10</storyId><storyId>11</storyId></gameStoryRequirement>
    </requirements>
  </suggestion>
  <suggestion id="4004" advisorId="2001" title="Phase1AndNestedStory12">
    <requirements>
      <gamePhaseRequirement><phaseId>1</phaseId></gamePhaseRequirement>
      <requirements>
        <gameStoryRequirement><storyId>12</storyId></gameStoryRequirement>
      </requirements>
    </requirements>
  </suggestion>
  <suggestion id="4005" advisorId="2001" title="Phase3">
    <requirements>
      <gamePhaseRequirement><phaseId>3</phaseId></gamePhaseRequirement>
    </requirements>
  </suggestion>
  <suggestion id="4006" advisorId="2001" title="Story11AndPhase2">
    <requirements>
      <gameStoryRequirement><storyId>11</storyId></gameStoryRequirement>
      <gamePhaseRequirement><phaseId>2</phaseId></gamePhaseRequirement>
    </requirements>
  </suggestion>
</content>)";

// One state of the game the kept availability is brought to, from the state before.
struct Step {
    std::int32_t phaseId;
    std::vector<std::int32_t> activeStoryIds;
    // How the stories get there: by options, as in the game, or by setting the list by hand.
    bool storiesByOptions = true;
    bool newGame = false;
};

class SuggestionAvailabilityTest : public testing::SimulationTest {
protected:
    static std::shared_ptr<const XmlModelManager::SuggestionList> Suggestions() {
        return XmlModelManager::instance().FindSuggestionsOfAdvisor(2001);
    }

    void Reach(const Step& step) {
        if (step.newGame || player.gameSession == nullptr) {
            StartGame(step.phaseId);
        } else if (session().GetGamePhase().GetPhaseId() != step.phaseId) {
            session().StartGamePhase(step.phaseId);
        }
        if (!step.storiesByOptions) {
            SetActiveStories(step.activeStoryIds);
            return;
        }
        for (const std::int32_t storyId : ActiveStoryIds()) {
            if (!Holds(step.activeStoryIds, storyId)) {
                session().ApplySuggestionOption(StoryOption(0, storyId));
            }
        }
        for (const std::int32_t storyId : step.activeStoryIds) {
            session().ApplySuggestionOption(StoryOption(storyId, 0));
        }
    }

    // 'T' or 'F' per suggestion of the list, evaluated afresh.
    std::string Evaluated() {
        std::string marks;
        for (const auto& suggestion : *Suggestions()) {
            marks += suggestion->IsAvailable(GameRequirementContext(session())) ? 'T' : 'F';
        }
        return marks;
    }
    static std::string Kept(const SuggestionAvailability& availability) {
        std::string marks;
        for (std::size_t index = 0; index < availability.Suggestions()->size(); ++index) {
            marks += availability.IsAvailable(index) ? 'T' : 'F';
        }
        return marks;
    }
    static std::vector<std::size_t> Differences(const std::string& before,
                                                const std::string& after) {
        std::vector<std::size_t> positions;
        for (std::size_t index = 0; index < after.size(); ++index) {
            if (before[index] != after[index]) {
                positions.push_back(index);
            }
        }
        return positions;
    }
    static bool Holds(const std::vector<std::int32_t>& ids, std::int32_t id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
};

TEST_F(SuggestionAvailabilityTest,
       KeptAvailabilityFollowsPhasesStoriesAndNewGamesAsAFreshEvaluation) {
    LoadContent(SUGGESTIONS);
    const std::vector<Step> steps{
        {1, {}},
        {1, {10}},
        {2, {10}},
        {2, {10, 11}},
        {2, {11}},
        {3, {11}},
        {1, {11, 12}},
        {1, {12, 11}, false},
        {1, {12}},
        {2, {}},
        {2, {11}, false},
        {1, {10, 12}, true, true},
        {3, {}, true, true},
        {2, {10, 11, 12}},
    };
    SuggestionAvailability availability(Suggestions());
    std::string before(Suggestions()->size(), 'F');
    for (std::size_t stepIndex = 0; stepIndex < steps.size(); ++stepIndex) {
        Reach(steps[stepIndex]);
        availability.Update(session());
        const std::string expected = Evaluated();
        EXPECT_EQ(Kept(availability), expected) << "step " << stepIndex;
        std::vector<std::size_t> changed = availability.Changed();
        std::sort(changed.begin(), changed.end());
        EXPECT_EQ(changed, Differences(before, expected)) << "step " << stepIndex;
        before = expected;
    }
}

// A requirement kind the game does not have: it holds from a given day on, and counts how often
// it is evaluated.
class FromDayRequirement : public RequirementXmlModel {
public:
    void Initialize(const pugi::xml_node& element) override {
        RequirementXmlModel::Initialize(element);
        fromDay = ParseIntAttribute(element, "day", 0);
    }
    std::shared_ptr<XmlModel> CreateBlank() const override {
        return std::make_shared<FromDayRequirement>();
    }
    bool IsSatisfied(const RequirementContext& requirementContext) const override {
        ++evaluations;
        return requirementContext.GetDay() >= fromDay;
    }

    std::int32_t fromDay = 0;
    mutable int evaluations = 0;
};

TEST_F(SuggestionAvailabilityTest, AKindThatReadsTheDayIsEvaluatedAgainForADayItDoesNotRemember) {
    XmlModelTypeMappings::instance().AddMapping("fromDayRequirement",
                                                XmlModelTypeOf<FromDayRequirement>());
    LoadContent(R"(<content>
      <suggestion id="4101" advisorId="2001" title="FromDay5">
        <requirements><fromDayRequirement day="5"/></requirements>
      </suggestion>
      <suggestion id="4102" advisorId="2001" title="Phase2AndFromDay3">
        <requirements>
          <gamePhaseRequirement><phaseId>2</phaseId></gamePhaseRequirement>
          <fromDayRequirement day="3"/>
        </requirements>
      </suggestion>
    </content>)");
    const auto fromDay = [](std::int32_t suggestionId) {
        return std::dynamic_pointer_cast<const FromDayRequirement>(
            Find<SuggestionXmlModel>(suggestionId)->requirements->requirementXmlModels.back());
    };
    const auto fromDay5 = fromDay(4101);
    const auto fromDay3 = fromDay(4102);
    ASSERT_TRUE(fromDay5 && fromDay3);
    SuggestionAvailability availability(Suggestions());
    GameSession& game = StartGame(1);

    struct DayStep {
        std::int32_t day;
        std::int32_t phaseId;
        std::int32_t growthRate;
        // How often each day requirement is evaluated by the update.
        int fromDay5Evaluations;
        int fromDay3Evaluations;
    };
    // The second suggestion reads the day only in phase 2, so a day that passes in phase 1 leaves
    // it alone; a change of phase or growth leaves the first one alone. The last four
    // evaluations of each are remembered: back on day 4 in phase 1 the first suggestion takes
    // what it found then, while day 1 has been forgotten by then.
    const std::vector<DayStep> steps{
        {1, 1, 8, 1, 0},  {4, 1, 8, 1, 0},  {4, 2, 8, 0, 1}, {4, 2, -3, 0, 0},
        {5, 2, -3, 1, 1}, {2, 2, -3, 1, 1}, {2, 1, 9, 0, 0}, {6, 1, 9, 1, 0},
        {4, 1, 9, 0, 0},  {1, 1, 9, 1, 0},  {5, 2, 9, 0, 0},
    };
    for (std::size_t stepIndex = 0; stepIndex < steps.size(); ++stepIndex) {
        const DayStep& step = steps[stepIndex];
        game.day = step.day;
        if (game.GetGamePhase().GetPhaseId() != step.phaseId) {
            game.StartGamePhase(step.phaseId);
        }
        game.growthRate = step.growthRate;
        const int fromDay5Before = fromDay5->evaluations;
        const int fromDay3Before = fromDay3->evaluations;
        availability.Update(game);
        EXPECT_EQ(fromDay5->evaluations - fromDay5Before, step.fromDay5Evaluations)
            << "step " << stepIndex;
        EXPECT_EQ(fromDay3->evaluations - fromDay3Before, step.fromDay3Evaluations)
            << "step " << stepIndex;
        EXPECT_EQ(Kept(availability), Evaluated()) << "step " << stepIndex;
    }
}

TEST_F(SuggestionAvailabilityTest, AnEvaluationThatThrowsKeepsNothing) {
    LoadContent(SUGGESTIONS);
    SuggestionAvailability availability(Suggestions());
    const GameSession unstarted;
    EXPECT_THROW(availability.Update(unstarted), std::logic_error)
        << "a session without a phase is asked about its phase";
    EXPECT_EQ(Kept(availability), "FFFFFF");

    StartGame(2);
    SetActiveStories({11});
    availability.Update(session());
    EXPECT_EQ(Kept(availability), Evaluated());
    EXPECT_EQ(availability.Changed().size(), 3U)
        << "no requirements, story 11, story 11 in phase 2";

    const std::string kept = Kept(availability);
    EXPECT_THROW(availability.Update(unstarted), std::logic_error);
    EXPECT_EQ(Kept(availability), kept);
    EXPECT_EQ(availability.Changed().size(), 3U) << "those of the last update that succeeded";
}

}  // namespace
}  // namespace tarnwick
