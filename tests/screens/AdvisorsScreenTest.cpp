// The advisor cards on the game screen: three enter with their own entrances, a tap through
// real hit testing chooses one and the screen announces it once every card has left, the pick
// of the day's advisors avoids yesterday's choice, and a row of cards takes one tap.

#include "cookbook/AdvisorEntryChef.h"
#include "screens/AdvisorEntry.h"
#include "screens/AdvisorEntryEnterCompletedEvent.h"
#include "screens/AdvisorSelectedEvent.h"
#include "screens/AdvisorsManager.h"
#include "screens/AdvisorsMenu.h"
#include "screens/ScreensFixture.h"
#include "simulation/AllAdvisorsExitCompletedEvent.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarnwick {
namespace {

// The tests show cards through AdvisorsManager and follow them with three recorders, one for each
// stage: a card in place, a card chosen, every card gone.
class AdvisorsScreenTest : public testing::ScreensFixture {
protected:
    AdvisorsMenu& menu() {
        return *Find("MainSceneRoot/UIMainCanvas/AdvisorsMenu").GetComponent<AdvisorsMenu>();
    }
    AdvisorsManager& advisorsManager() { return *AdvisorsManager::instance(); }
    // A snapshot in the menu's order. The pointers stay usable after the menu has emptied its
    // list, since cards go back to a pool.
    std::vector<AdvisorEntry*> Cards() {
        std::vector<AdvisorEntry*> cards;
        for (const auto& card : *menu().currentAdvisorEntries) {
            cards.push_back(card.Get());
        }
        return cards;
    }
    // The recipe at the head of the queue is the one in progress. Null means the card has nothing
    // left to play, which is how the tests notice the end of an animation.
    static Recipe* Cooking(const AdvisorEntry& card) {
        const auto& queue = card.advisorEntryChef->recipesQueue();
        return queue.Count() == 0 ? nullptr : queue.Peek().Get();
    }
    // Shows three advisors and lets every entrance finish.
    void ShowThree() {
        StartGame();
        // The order fixes the positions that other tests rely on: 2001 left, 2003 in the middle,
        // 2005 right.
        advisorsManager().ShowAdvisors(Advisors({2001, 2003, 2005}));
        ASSERT_TRUE(RunUntil([&] { return entered.received.size() == 3; }));
    }

    testing::EventRecorder<AdvisorEntryEnterCompletedEvent> entered;
    testing::EventRecorder<AdvisorSelectedEvent> selected;
    testing::EventRecorder<AllAdvisorsExitCompletedEvent> allLeft;
};

TEST_F(AdvisorsScreenTest, ThreeCardsEnterWithTheFirstSecondAndThirdEntranceInListOrder) {
    StartGame();
    const auto advisors = Advisors({2002, 2004, 2001});
    advisorsManager().ShowAdvisors(advisors);
    const std::vector<AdvisorEntry*> cards = Cards();
    ASSERT_EQ(cards.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const AdvisorEntryChef& chef = *cards[i]->advisorEntryChef;
        // The test has run no frame since ShowAdvisors, so the entrance must be at the head of
        // each queue straight away: card 0 with the first, card 1 with the second, card 2 with the
        // third.
        const Recipe* entrances[] = {chef.onEnterFirstRecipe.Get(), chef.onEnterSecondRecipe.Get(),
                                     chef.onEnterThirdRecipe.Get()};
        EXPECT_EQ(Cooking(*cards[i]), entrances[i]) << "card " << i;
        EXPECT_EQ(cards[i]->advisorXmlModel, advisors[i]);
        EXPECT_EQ(TextOf(cards[i]->advisorName->gameObject()), Localized(*advisors[i]->name));
        EXPECT_EQ(cards[i]->gameObject().parent(),
                  &Find("MainSceneRoot/UIMainCanvas/AdvisorsMenu/Cards"));
    }
    ASSERT_TRUE(RunUntil([&] { return entered.received.size() == 3; }));
    for (AdvisorEntry* card : cards) {
        EXPECT_NEAR(card->gameObject().Find("Card")->transform().localPosition().y, 0.0f, 0.01f)
            << "every card has risen into its cell";
    }
    const float left = ScreenCenter(cards[0]->gameObject()).x;
    const float middle = ScreenCenter(cards[1]->gameObject()).x;
    const float right = ScreenCenter(cards[2]->gameObject()).x;
    EXPECT_LT(left, middle);
    EXPECT_LT(middle, right);
    // 1920 * 0.6 is 1152. Checking the leftmost card is enough, as the other two were just shown
    // to lie further right.
    EXPECT_GT(left, 1920.0f * 0.6f) << "the cards sit in the right 40% of the screen";
    Screenshot("advisors");
}

TEST_F(AdvisorsScreenTest, TappingTheMiddleCardChoosesItAndTheScreenClosesAfterTheLastExit) {
    ShowThree();
    const std::vector<AdvisorEntry*> cards = Cards();
    Tap(cards[1]->gameObject());
    RunFrames(1);
    // One tap has to show in all of these: the event, the manager's model, the menu's entry and
    // the recipe each card now plays.
    ASSERT_EQ(selected.received.size(), 1u);
    EXPECT_EQ(selected.received[0]->advisorEntrySelected.Get(), cards[1]);
    EXPECT_EQ(advisorsManager().selectedAdvisorXmlModel, cards[1]->advisorXmlModel);
    EXPECT_EQ(menu().advisorEntrySelected.Get(), cards[1]);
    EXPECT_EQ(Cooking(*cards[1]), cards[1]->advisorEntryChef->onSelectedRecipe.Get());
    EXPECT_EQ(Cooking(*cards[0]), cards[0]->advisorEntryChef->onDiscardedRecipe.Get());
    EXPECT_EQ(Cooking(*cards[2]), cards[2]->advisorEntryChef->onDiscardedRecipe.Get());
    // The discarded cards finish first; the screen waits for the chosen one.
    ASSERT_TRUE(RunUntil([&] { return Cooking(*cards[0]) == nullptr; }));
    // Two more frames would let an announcement tied to the discarded cards come through. None
    // may, as the chosen card is still playing its exit.
    RunFrames(2);
    EXPECT_TRUE(allLeft.received.empty());
    EXPECT_NE(Cooking(*cards[1]), nullptr);
    ASSERT_TRUE(RunUntil([&] { return !allLeft.received.empty(); }));
    // Gives a second announcement time to turn up before the count is checked.
    RunFrames(30);
    ASSERT_EQ(allLeft.received.size(), 1u);
    EXPECT_EQ(allLeft.received[0]->selectedAdvisor, Advisors({2003})[0]);
    EXPECT_TRUE(menu().currentAdvisorEntries->empty());
    // The menu's list is empty by now, so this goes through the pointers taken before the tap.
    for (AdvisorEntry* card : cards) {
        EXPECT_FALSE(card->gameObject().activeSelf()) << "every card is back in its pool";
    }
}

TEST_F(AdvisorsScreenTest, ARowOfCardsTakesOneTapWhateverComesAfterIt) {
    ShowThree();
    const std::vector<AdvisorEntry*> cards = Cards();
    // Two cards tapped in the same frame, and another tap while the cards leave.
    QueueTap(cards[2]->gameObject());
    QueueTap(cards[0]->gameObject());
    RunFrames(3);
    Tap(cards[1]->gameObject());
    ASSERT_TRUE(RunUntil([&] { return !allLeft.received.empty(); }));
    RunFrames(30);
    ASSERT_EQ(selected.received.size(), 1u);
    EXPECT_EQ(selected.received[0]->advisorEntrySelected.Get(), cards[2]);
    ASSERT_EQ(allLeft.received.size(), 1u);
    EXPECT_EQ(allLeft.received[0]->selectedAdvisor, Advisors({2005})[0]);
}

TEST_F(AdvisorsScreenTest, TheDigitKeysPickTheCardsInTheirPositions) {
    ShowThree();
    // Digits count from 1 and cards from 0, so Digit2 is card 1.
    Press(engine::NavigationKey::Digit2);
    RunFrames(1);
    ASSERT_EQ(selected.received.size(), 1u);
    EXPECT_EQ(selected.received[0]->advisorEntrySelected.Get(), Cards()[1]);
}

TEST_F(AdvisorsScreenTest, TheDayPickAvoidsYesterdaysChoice) {
    StartGame();
    AdvisorsManager& advisors = advisorsManager();
    EXPECT_EQ(advisors.PickAdvisors().size(), 3u) << "the first day avoids one empty entry";
    EXPECT_EQ(advisors.previousSelectedAdvisorXmlModel, nullptr);
    const auto chosen = Advisors({2004})[0];
    // A single pick could leave 2004 out anyway, so the rule is checked twelve times.
    for (int day = 0; day < 12; ++day) {
        // PickAdvisors moves the selected advisor to previous and clears the selection, so the
        // choice has to be made again before each pick.
        advisors.selectedAdvisorXmlModel = chosen;
        const AdvisorList offered = advisors.PickAdvisors();
        EXPECT_EQ(advisors.previousSelectedAdvisorXmlModel, chosen);
        EXPECT_EQ(advisors.selectedAdvisorXmlModel, nullptr);
        EXPECT_EQ(std::count(offered.begin(), offered.end(), chosen), 0) << "day " << day;
    }
}

TEST_F(AdvisorsScreenTest, ShowingAgainReleasesTheCardsOnScreenWithoutAnnouncingAnything) {
    ShowThree();
    const std::vector<AdvisorEntry*> first = Cards();
    advisorsManager().ShowAdvisors(Advisors({2002}));
    EXPECT_EQ(Cards().size(), 1u);
    // The three old cards were released and one was taken out again for 2002, so the old pointers
    // find 1 active card of 3. That also shows that the pool reuses its cards.
    EXPECT_EQ(std::count_if(first.begin(), first.end(),
                            [](AdvisorEntry* card) { return card->gameObject().activeSelf(); }),
              1)
        << "two of the old cards went back to the pool; the newest came out again";
    // An exit set off by the replacement would have these frames to announce itself.
    RunFrames(60);
    EXPECT_TRUE(allLeft.received.empty());
}

}  // namespace
}  // namespace tarnwick
