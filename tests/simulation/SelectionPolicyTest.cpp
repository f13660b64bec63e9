// The day's advisors drawn from the phase's shuffle bag, avoiding yesterday's pick when enough
// advisors exist, and the advisor's suggestion drawn from its own bag until one is available,
// with a warning per exhausted cycle and the diagnostic error after the second.

#include "SimulationFixture.h"
#include "platform/log/LogCapture.h"
#include "simulation/AdvisorRandomSpawnPolicy.h"
#include "simulation/IGamePhase.h"
#include "simulation/SuggestionSelectionRandomPolicy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;
using ::testing::UnorderedElementsAreArray;

using AdvisorPointer = std::shared_ptr<const AdvisorXmlModel>;

// Turns advisors into ids in their given order so that failures are readable. A null entry, which
// these tests use for "nobody picked", becomes 0.
std::vector<std::int32_t> IdsOf(const AdvisorList& advisors) {
    std::vector<std::int32_t> ids;
    for (const auto& advisor : advisors) {
        ids.push_back(advisor != nullptr ? advisor->id : 0);
    }
    return ids;
}

class AdvisorSpawnTest : public testing::SimulationTest {
protected:
    // A policy whose current cycle hands out the advisors in id order 2001..2005.
    AdvisorRandomSpawnPolicy& PolicyWithCycleInIdOrder() {
        // Initialize must come first, because it fills advisorModels and creates the optional bag
        // that is emptied here. Adding the advisors again one by one leaves them unshuffled, so
        // the next draws are known; only later cycles are random.
        policy.Initialize();
        policy.advisorsShuffleBag->Clear();
        for (const auto& advisor : policy.advisorModels) {
            policy.advisorsShuffleBag->Add(advisor);
        }
        return policy;
    }

    // GoogleTest builds a new fixture for each test, so no bag or cycle is carried over from one
    // test to the next.
    AdvisorRandomSpawnPolicy policy;
};

// The model list keeps the registration order while the bag may have any order. The bag is
// therefore compared without regard to order, and the draw is compared with the bag's own first
// three entries.
TEST_F(AdvisorSpawnTest, InitializeTakesEveryAdvisorInRegistrationOrderIntoAShuffledBag) {
    policy.Initialize();
    EXPECT_THAT(IdsOf(policy.advisorModels), ElementsAre(2001, 2002, 2003, 2004, 2005));
    ASSERT_TRUE(policy.advisorsShuffleBag.has_value());
    EXPECT_THAT(IdsOf(policy.advisorsShuffleBag->bag()),
                UnorderedElementsAreArray({2001, 2002, 2003, 2004, 2005}));

    // A copy is needed because GetAdvisors takes its advisors out of the bag.
    const AdvisorList cycle = policy.advisorsShuffleBag->bag();
    EXPECT_EQ(policy.GetAdvisors(), AdvisorList(cycle.begin(), cycle.begin() + 3))
        << "the first day's three are the first three of the bag";
}

TEST_F(AdvisorSpawnTest, SecondDayContinuesTheCycleThenSkipsRepeatsInTheReshuffledOne) {
    PolicyWithCycleInIdOrder();
    // A list with one null entry is how a day without an earlier pick looks. Null matches no
    // advisor, so the first three of the cycle are offered unchanged.
    const AdvisorList noneSelectedYet{nullptr};
    EXPECT_THAT(IdsOf(policy.GetAdvisors(&noneSelectedYet)), ElementsAre(2001, 2002, 2003));

    // Two advisors, 2004 and 2005, are left in the old cycle and are offered first. The third
    // comes from the reshuffled bag, where 2003 is yesterday's pick and 2004 and 2005 are already
    // on offer, so only 2001 or 2002 can follow.
    const AdvisorList yesterday{Find<AdvisorXmlModel>(2003)};
    const AdvisorList offered = policy.GetAdvisors(&yesterday);
    ASSERT_EQ(offered.size(), 3U);
    EXPECT_EQ(offered[0]->id, 2004);
    EXPECT_EQ(offered[1]->id, 2005);
    EXPECT_TRUE(offered[2]->id == 2001 || offered[2]->id == 2002) << offered[2]->id;

    // What the new cycle has handed out so far is the third advisor, after only rejected ones.
    std::set<std::int32_t> consumed{2001, 2002, 2003, 2004, 2005};
    for (const auto& left : policy.advisorsShuffleBag->bag()) {
        consumed.erase(left->id);
    }
    EXPECT_TRUE(consumed.count(offered[2]->id) == 1);
    consumed.erase(offered[2]->id);
    EXPECT_THAT((std::set<std::int32_t>{2003, 2004, 2005}), IsSupersetOf(consumed));
}

TEST_F(AdvisorSpawnTest, YesterdaysPickIsNeverOfferedOnAnyDay) {
    policy.Initialize();
    AdvisorList yesterday{nullptr};
    // Two hundred days take the bag through many reshuffles, and the pick moves through all three
    // positions by dayIndex % 3. Each day's three must be different advisors, none of them
    // yesterday's. On the first day the same count shows that no null is offered.
    for (int dayIndex = 0; dayIndex < 200; ++dayIndex) {
        const AdvisorList offered = policy.GetAdvisors(&yesterday);
        ASSERT_EQ(offered.size(), 3U);
        ASSERT_EQ(std::set<AdvisorPointer>(offered.begin(), offered.end()).size(), 3U);
        ASSERT_EQ(std::count(offered.begin(), offered.end(), yesterday[0]), 0) << dayIndex;
        yesterday = {offered[static_cast<std::size_t>(dayIndex % 3)]};
    }
}

// With five advisors the number to avoid plus the three to offer must stay below five: 1 + 3 = 4
// passes, 2 + 3 = 5 does not. When the rule fails, the whole avoidance is given up, so both 2001
// and 2002 are offered again.
TEST_F(AdvisorSpawnTest, AvoidanceNeedsMoreThanThreeAdvisorsBesideTheAvoidedOnes) {
    policy.Initialize();
    EXPECT_TRUE(policy.HasEnoughAdvisorsToPick(0));
    EXPECT_TRUE(policy.HasEnoughAdvisorsToPick(1));
    EXPECT_FALSE(policy.HasEnoughAdvisorsToPick(2)) << "2 + 3 < 5 fails";

    PolicyWithCycleInIdOrder();
    const AdvisorList twoToAvoid{Find<AdvisorXmlModel>(2001), Find<AdvisorXmlModel>(2002)};
    EXPECT_THAT(IdsOf(policy.GetAdvisors(&twoToAvoid)), ElementsAre(2001, 2002, 2003))
        << "with two to avoid nothing is avoided";
    // A null list is accepted as well as a missing pick. Two advisors are left in the cycle at
    // this point, so the draw also has to cross into a new one to reach three.
    EXPECT_EQ(policy.GetAdvisors(nullptr).size(), 3U);
}

TEST_F(AdvisorSpawnTest, ContentWithFewerThanThreeAdvisorsOffersAllOfThemInsteadOfHanging) {
    // The advisors are removed before Initialize, which takes its list from the content at that
    // moment. With two left, waiting for a third different advisor would never end, so the offer
    // has to shrink to two.
    XmlModelManager::instance().RemoveModel(2003);
    XmlModelManager::instance().RemoveModel(2004);
    XmlModelManager::instance().RemoveModel(2005);
    policy.Initialize();
    EXPECT_THAT(IdsOf(policy.GetAdvisors()), ::testing::UnorderedElementsAre(2001, 2002));
}

// The advisors differ in what they can offer at the start: 2001 has one free and one locked
// suggestion, 2002 has only locked ones, 2003 has a single free one, and 2004 and 2005 have none.
constexpr const char* SUGGESTIONS = R"(<content>
  <suggestion id="4001" advisorId="2001" title="PR_Free"/>
  <suggestion id="4002" advisorId="2001" title="PR_NeedsStory10">
    <requirements><gameStoryRequirement><storyId>10</storyId></gameStoryRequirement></requirements>
  </suggestion>
  <suggestion id="4003" advisorId="2002" title="Treasurer_NeedsPhase3">
    <requirements><gamePhaseRequirement><phaseId>3</phaseId></gamePhaseRequirement></requirements>
  </suggestion>
  <suggestion id="4004" advisorId="2002" title="Treasurer_NeedsStory11">
    <requirements><gameStoryRequirement><storyId>11</storyId></gameStoryRequirement></requirements>
  </suggestion>
  <suggestion id="4005" advisorId="2003" title="Scientist_Free"/>
  <suggestion id="4006" advisorId="2002" title="Treasurer_NeedsStory10">
    <requirements><gameStoryRequirement><storyId>10</storyId></gameStoryRequirement></requirements>
  </suggestion>
</content>)";

class SuggestionSelectionTest : public testing::SimulationTest {
protected:
    // The suggestions are loaded before Reset, because Reset builds the bags from the content. The
    // game is started before Initialize, which needs its session.
    void SetUp() override {
        SimulationTest::SetUp();
        LoadContent(SUGGESTIONS);
        StartGame();
        policy.Initialize(session());
        policy.Reset();
    }

    // Shows what is left in the advisor's current cycle, in draw order. The lookup with at()
    // throws if the advisor has no bag at all, so an empty result means a bag that exists and is
    // empty.
    std::vector<std::int32_t> BagIds(std::int32_t advisorId) {
        std::vector<std::int32_t> ids;
        for (const auto& suggestion :
             policy.advisorSuggestionDictionary.at(Find<AdvisorXmlModel>(advisorId)).bag()) {
            ids.push_back(suggestion->id);
        }
        return ids;
    }

    // The advisor's current cycle replaced by `suggestionIds`, handed out in that order.
    void ArrangeCycle(std::int32_t advisorId, const std::vector<std::int32_t>& suggestionIds) {
        // Taken by reference so that the changes reach the policy's own bag and not a copy. Every
        // id listed should belong to this advisor.
        auto& bag = policy.advisorSuggestionDictionary.at(Find<AdvisorXmlModel>(advisorId));
        bag.Clear();
        for (const std::int32_t id : suggestionIds) {
            bag.Add(Find<SuggestionXmlModel>(id));
        }
    }

    // Draws one suggestion for real, so it changes the advisor's bag. The result 0 means that the
    // policy found none.
    std::int32_t Draw(std::int32_t advisorId) {
        const auto suggestion = policy.GetSuggestion(Find<AdvisorXmlModel>(advisorId));
        return suggestion != nullptr ? suggestion->id : 0;
    }

    // The warnings and errors logged, in order.
    static std::vector<std::string> Problems(const engine::LogCapture& log) {
        // Info entries are left out so that ordinary progress messages do not disturb the
        // comparisons of warnings and errors.
        std::vector<std::string> problems;
        for (const auto& entry : log.Entries()) {
            if (entry.level != engine::LogLevel::Info) {
                problems.push_back(entry.message);
            }
        }
        return problems;
    }

    // The test's own policy, separate from the one the session makes for itself.
    SuggestionSelectionRandomPolicy policy;
};

// An advisor without suggestions still gets a bag, an empty one, which is why there are five bags
// although only three advisors own suggestions.
TEST_F(SuggestionSelectionTest, ResetBuildsOneBagPerAdvisorWithItsOwnSuggestions) {
    EXPECT_EQ(policy.advisorSuggestionDictionary.size(), 5U);
    EXPECT_THAT(BagIds(2001), UnorderedElementsAreArray({4001, 4002}));
    EXPECT_THAT(BagIds(2002), UnorderedElementsAreArray({4003, 4004, 4006}));
    EXPECT_THAT(BagIds(2003), ElementsAre(4005));
    EXPECT_TRUE(BagIds(2004).empty());
}

TEST_F(SuggestionSelectionTest, UnavailableDrawsAreSkippedAndPutBackWithAWarningWhenLastOfACycle) {
    engine::LogCapture log;
    // Story 10 is not active, so 4002 is locked. In this order it is passed over and 4001 is found
    // before the cycle ends, so there is no warning. In the opposite order, 4002 is alone when the
    // second draw comes; the cycle runs out, one warning is logged and the reshuffled bag gives
    // 4001.
    ArrangeCycle(2001, {4002, 4001});
    EXPECT_EQ(Draw(2001), 4001) << "4002 skipped";
    EXPECT_THAT(BagIds(2001), ElementsAre(4002)) << "the skipped one is back in this cycle";
    EXPECT_TRUE(Problems(log).empty());

    ArrangeCycle(2001, {4001, 4002});
    EXPECT_EQ(Draw(2001), 4001);
    EXPECT_THAT(BagIds(2001), ElementsAre(4002));
    EXPECT_EQ(Draw(2001), 4001) << "4002 ended the cycle; the new one still holds 4001";
    EXPECT_THAT(Problems(log),
                ElementsAre("No available suggestion for Advisor:Advisor_PR --> re-shuffling"));

    // Whatever the reshuffles give, the only available suggestion comes back every time, and a
    // warning is logged exactly when 4002 is the last suggestion left in the cycle.
    for (int drawIndex = 0; drawIndex < 40; ++drawIndex) {
        log.Clear();
        // The bag is looked at before the draw, because the draw changes it. The log is cleared in
        // each round, so the count of warnings belongs to this draw alone.
        const bool onlyUnavailableLeft = BagIds(2001) == std::vector<std::int32_t>{4002};
        ASSERT_EQ(Draw(2001), 4001);
        ASSERT_EQ(Problems(log).size(), onlyUnavailableLeft ? 1U : 0U) << drawIndex;
    }
}

TEST_F(SuggestionSelectionTest, ASuggestionUnlockedByAStoryIsDrawnLaterInTheSameCycle) {
    // Drawn after the story starts, or drawn before it and passed over: either way it comes up
    // before the cycle ends.
    for (const auto& order : {std::vector<std::int32_t>{4001, 4002}, {4002, 4001}}) {
        SCOPED_TRACE(order.front());
        // Stops story 10, which the previous round started. Otherwise 4002 would already be
        // available at the first draw of the second round, where it comes first.
        SetActiveStories({});
        ArrangeCycle(2001, order);
        EXPECT_EQ(Draw(2001), 4001);
        session().ApplySuggestionOption(StoryOption(10, 0));
        // Captured only after the first draw and the start of the story, so that the check speaks
        // of the second draw alone.
        engine::LogCapture log;
        EXPECT_EQ(Draw(2001), 4002);
        EXPECT_TRUE(Problems(log).empty()) << "found in the same cycle";
    }
}

TEST_F(SuggestionSelectionTest, NoAvailableSuggestionGivesTwoWarningsThenTheDiagnosticError) {
    SetActiveStories({12, 10});
    // Once 4006 is drawn, 4003 and 4004 remain, and both are locked. With story 10 gone the draw
    // uses up these two, warns, goes through a reshuffled cycle of all three, warns again, and
    // then logs the error and returns nothing.
    ArrangeCycle(2002, {4006, 4003, 4004});
    engine::LogCapture log;
    EXPECT_EQ(Draw(2002), 4006) << "story 10 makes 4006 available";

    SetActiveStories({12});
    log.Clear();
    EXPECT_EQ(Draw(2002), 0);
    const std::string warning =
        "No available suggestion for Advisor:Advisor_Treasurer --> re-shuffling";
    EXPECT_THAT(Problems(log),
                ElementsAre(warning, warning,
                            "No available suggestion for Advisor:Advisor_Treasurer\n"
                            "Game Phase --> ID:1 Name:Outbreak\n"
                            "Active Game Stories: [\n"
                            "12;]\n"
                            "Advisor Suggestions:\n"
                            ">> ID:4003 Title:Treasurer_NeedsPhase3 Is Available Now:False\n"
                            ">> ID:4004 Title:Treasurer_NeedsStory11 Is Available Now:False\n"
                            ">> ID:4006 Title:Treasurer_NeedsStory10 Is Available Now:False\n"));
    // The warnings contain the same words, so counting by level is what separates the one error
    // from them. In the full text above, the suggestions stand in id order and not in the order of
    // the bag.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No available suggestion"), 1);
    EXPECT_TRUE(BagIds(2002).empty()) << "the second cycle was drawn to its end";

    log.Clear();
    // Story 11 unlocks 4004. The bag is empty at this point, so finding 4004 shows that a failed
    // search does not block the advisor for later draws.
    SetActiveStories({11});
    EXPECT_EQ(Draw(2002), 4004) << "the next draw starts a new cycle";
}

TEST_F(SuggestionSelectionTest,
       DiagnosticListsStoriesWithSemicolonsAndEachSuggestionsAvailability) {
    // Two active stories show the separator, a semicolon after each id, the last one included.
    // Story 10 also makes 4006 available, so the list contains both False and True.
    SetActiveStories({10, 12});
    EXPECT_EQ(policy.ReturnNoAvailableSuggestionErrorLog(*Find<AdvisorXmlModel>(2002), session()),
              "No available suggestion for Advisor:Advisor_Treasurer\n"
              "Game Phase --> ID:1 Name:Outbreak\n"
              "Active Game Stories: [\n"
              "10;12;]\n"
              "Advisor Suggestions:\n"
              ">> ID:4003 Title:Treasurer_NeedsPhase3 Is Available Now:False\n"
              ">> ID:4004 Title:Treasurer_NeedsStory11 Is Available Now:False\n"
              ">> ID:4006 Title:Treasurer_NeedsStory10 Is Available Now:True\n");
}

TEST_F(SuggestionSelectionTest,
       AnAdvisorWithoutSuggestionsFindsNoneWithTheSameLogInsteadOfFailing) {
    engine::LogCapture log;
    // An empty bag goes through the same steps as a used-up one: two warnings, then the error,
    // whose list of suggestions is empty. The size is asserted before the third entry is read,
    // since an index past the end would be undefined.
    EXPECT_EQ(Draw(2004), 0);
    const auto problems = Problems(log);
    ASSERT_EQ(problems.size(), 3U);
    EXPECT_EQ(problems[2],
              "No available suggestion for Advisor:Advisor_Doctor\n"
              "Game Phase --> ID:1 Name:Outbreak\n"
              "Active Game Stories: [\n"
              "]\n"
              "Advisor Suggestions:\n");
}

TEST_F(SuggestionSelectionTest, TheSessionMakesItsPolicyOnceAndKeepsItsBags) {
    const auto scientist = Find<AdvisorXmlModel>(2003);
    // The session creates its policy at the first pick, so the pointer is null until then, even
    // though the fixture has already set up its own policy.
    EXPECT_EQ(session().suggestionSelectionPolicy, nullptr);
    EXPECT_EQ(session().PickNextAvailableSuggestion(scientist)->id, 4005);
    const ISuggestionSelectionPolicy* made = session().suggestionSelectionPolicy.get();
    ASSERT_NE(made, nullptr);
    // Advisor 2003 has a single suggestion, so the second pick needs a new cycle and gives 4005
    // again. The unchanged address shows that the bag was refilled within the same policy and that
    // no second policy was made.
    EXPECT_EQ(session().PickNextAvailableSuggestion(scientist)->id, 4005);
    EXPECT_EQ(session().suggestionSelectionPolicy.get(), made);
}

}  // namespace
}  // namespace tarnwick
