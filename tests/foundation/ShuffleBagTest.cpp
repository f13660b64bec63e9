// The shuffle bag: cycles that hand out every copy once, in order of adding until the first
// shuffle, refills from the master copy, and reproducible orders from a seed.

#include "foundation/ShuffleBag.h"
#include "platform/random/Random.h"
#include "platform/random/RandomEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

// Items are shared references in the game; a pointer to a record gives the same identity
// semantics.
struct Advisor {
    // Used only to turn draws into readable strings. The bag compares the pointers, so two records
    // with the same name are different items.
    std::string name;
};
using Item = const Advisor*;
using Bag = ShuffleBag<Item>;

const Advisor a{"A"};
const Advisor b{"B"};
const Advisor c{"C"};

// A bag given its own generator with a fixed seed repeats its shuffles from run to run, which
// keeps the expectations on shuffled orders stable.
std::shared_ptr<engine::RandomEngine> Seeded(std::uint64_t seed) {
    return std::make_shared<engine::RandomEngine>(seed);
}

// Joins the names of the items drawn into one string. A count larger than what is left in the
// cycle runs on into the next one, since Next refills an empty bag.
std::string Draw(Bag& bag, int count) {
    std::string drawn;
    for (int i = 0; i < count; ++i) {
        const Item item = bag.Next();
        // A draw that yields nothing shows as a dash, so it lengthens the string and fails the
        // comparison instead of going unnoticed.
        drawn += item != nullptr ? item->name : "-";
    }
    return drawn;
}

// Works on its own copy of the text. Sorting removes the order, leaving the items and their
// numbers to compare when a cycle has been shuffled.
std::string Sorted(std::string text) {
    std::sort(text.begin(), text.end());
    return text;
}

TEST(ShuffleBagTest, UnshuffledBagHandsOutItsFirstCycleInOrderOfAdding) {
    Bag bag(0, Seeded(1));
    // Both copies go in next to each other, ahead of A and C, hence "BBAC".
    bag.Add(&b, 2);
    bag.Add(&a);
    bag.Add(&c);

    EXPECT_EQ(Draw(bag, 4), "BBAC");
}

TEST(ShuffleBagTest, EveryCycleHandsOutEachCopyExactlyOnce) {
    struct Case {
        const char* description;
        std::vector<std::pair<Item, int>> adds;
        std::string cycle;  // the items of one cycle, sorted
    };
    const Case cases[] = {
        {"three items once each", {{&a, 1}, {&b, 1}, {&c, 1}}, "ABC"},
        {"an item added twice", {{&a, 2}, {&b, 1}}, "AAB"},
        {"the same item in two adds", {{&a, 1}, {&b, 1}, {&a, 1}}, "AAB"},
        {"non-positive amounts add nothing", {{&a, 1}, {&b, 0}, {&c, -2}}, "A"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.description);
        Bag bag(0, Seeded(7));
        for (const auto& [item, amount] : test.adds) {
            bag.Add(item, amount);
        }
        bag.Shuffle();
        const int size = static_cast<int>(test.cycle.size());
        // The size decides how many draws make up a cycle below, so a wrong count ends the test
        // here.
        ASSERT_EQ(bag.Count(), size);
        for (int cycle = 0; cycle < 20; ++cycle) {
            EXPECT_EQ(Sorted(Draw(bag, size)), test.cycle) << "cycle " << cycle;
            // The bag stays empty after its last item is handed out; the refill waits for the next
            // draw.
            EXPECT_TRUE(bag.IsBagEmpty());
        }
        // This draw refills the bag and takes one item out: 2 of "ABC" are left, and 0 of the
        // single "A".
        bag.Next();
        EXPECT_EQ(bag.Count(), size - 1) << "a new cycle starts on the next draw";
    }
}

TEST(ShuffleBagTest, LaterCyclesComeInEveryOrder) {
    Bag bag(0, Seeded(42));
    bag.Add(&a);
    bag.Add(&b);
    bag.Add(&c);
    // Uses up the first cycle, which keeps the order of adding. The 600 cycles counted below come
    // from refills, which shuffle without a call to Shuffle.
    EXPECT_EQ(Draw(bag, 3), "ABC");

    std::map<std::string, int> orders;
    for (int cycle = 0; cycle < 600; ++cycle) {
        ++orders[Draw(bag, 3)];
    }
    // A uniform shuffle of three items gives each of the six orders about 100 times.
    ASSERT_EQ(orders.size(), 6U);
    for (const auto& [order, count] : orders) {
        // Half the expected 100 leaves wide room for chance, yet an order that is clearly
        // disfavoured still fails.
        EXPECT_GT(count, 50) << order;
    }
}

TEST(ShuffleBagTest, NextOnABagWithNothingToHandOutReturnsNone) {
    struct Case {
        const char* description;
        void (*fill)(Bag&);
    };
    const Case cases[] = {
        {"nothing ever added", [](Bag&) {}},
        {"only non-positive amounts",
         [](Bag& bag) {
             bag.Add(&a, 0);
             bag.Add(&b, -1);
         }},
        {"cleared after use",
         [](Bag& bag) {
             bag.Add(&a, 2);
             // One copy of A is still in the bag when Clear is called. Clear has to drop the
             // master copy as well, or the next draw would refill from it.
             bag.Next();
             bag.Clear();
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.description);
        Bag bag;
        test.fill(bag);
        EXPECT_EQ(bag.Next(), nullptr);
        // Drawn twice to show that a draw without result leaves the bag in the same state.
        EXPECT_EQ(bag.Next(), nullptr);
        EXPECT_TRUE(bag.IsBagEmpty());
        EXPECT_EQ(bag.Count(), 0);
    }
}

TEST(ShuffleBagTest, RefillTopsTheCurrentCycleUpAndGrowsTheMasterCopy) {
    Bag bag(0, Seeded(3));
    bag.Add(&a);
    bag.Add(&b);

    // The amount is the number of copies wanted in the current cycle, not the number to add. One A
    // is there already, so two are added, giving four items.
    bag.Refill(&a, 3);
    EXPECT_EQ(bag.Count(), 4);
    EXPECT_EQ(Draw(bag, 4), "ABAA") << "the new copies go to the back, unshuffled";
    for (int cycle = 0; cycle < 5; ++cycle) {
        EXPECT_EQ(Sorted(Draw(bag, 4)), "AAAB") << "cycle " << cycle;
    }
}

TEST(ShuffleBagTest, RefillCountsOnlyTheCopiesLeftInTheCurrentCycle) {
    struct Case {
        const char* description;
        int drawnFirst;  // items taken from the unshuffled cycle "AB" before the refill
        int amount;
        std::string restOfCycle;
        std::string nextCycle;  // sorted
    };
    // Only a shortfall against the copies still in the bag is made up. In the last case A has been
    // drawn, so 0 are left and 1 is added behind B; the master copy grows from "AB" to "ABA".
    const Case cases[] = {
        {"already enough copies", 0, 1, "AB", "AB"},
        {"zero amount", 0, 0, "AB", "AB"},
        {"negative amount", 0, -3, "AB", "AB"},
        // A is used up in this cycle, so it is added again, and every later cycle holds it twice.
        {"the copy was handed out already", 1, 1, "BA", "AAB"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.description);
        Bag bag(0, Seeded(5));
        bag.Add(&a);
        bag.Add(&b);
        Draw(bag, test.drawnFirst);

        bag.Refill(&a, test.amount);

        const int rest = static_cast<int>(test.restOfCycle.size());
        // Compared unsorted, because the rest of the first cycle is still in the order of adding
        // and the refilled copy comes last.
        EXPECT_EQ(Draw(bag, rest), test.restOfCycle);
        EXPECT_EQ(Sorted(Draw(bag, static_cast<int>(test.nextCycle.size()))), test.nextCycle);
        EXPECT_TRUE(bag.IsBagEmpty());
    }
}

TEST(ShuffleBagTest, PutBackReturnsAHandedOutCopyToTheRestOfTheCycleOnly) {
    struct Case {
        const char* description;
        int drawnFirst;  // items taken from the unshuffled cycle "ABC" before putting A back
        std::string restOfCycle;  // sorted
    };
    // With one item drawn, "BC" gets A back; with two drawn, "C" becomes "AC"; with all three
    // drawn, A is the only item. With none drawn there is no copy to return, so the count stays at
    // 3 instead of rising to 4.
    const Case cases[] = {
        {"A handed out first", 1, "ABC"},
        {"A and B handed out", 2, "AC"},
        {"A not handed out yet", 0, "ABC"},
        {"the cycle used up", 3, "A"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.description);
        Bag bag(0, Seeded(7));
        bag.Add(&a);
        bag.Add(&b);
        bag.Add(&c);
        Draw(bag, test.drawnFirst);

        bag.PutBack(&a);

        const int rest = static_cast<int>(test.restOfCycle.size());
        EXPECT_EQ(bag.Count(), rest);
        EXPECT_EQ(Sorted(Draw(bag, rest)), test.restOfCycle);
        EXPECT_EQ(bag.bagCopy().size(), 3U) << "the master copy keeps one copy of each";
        // The returned copy belonged to the current cycle only. Had it entered the master copy,
        // two As could turn up here.
        EXPECT_EQ(Sorted(Draw(bag, 3)), "ABC") << "the next cycle is whole";
    }
}

TEST(ShuffleBagTest, ASharedListFillsTheBagLikeAddingEachItemAndIsNeverWritten) {
    // The bag receives a shared pointer to a const vector, so several bags can start from one list
    // without being able to change it through that pointer.
    const auto list = std::make_shared<const std::vector<Item>>(std::vector<Item>{&a, &b, &c});
    Bag shared(0, Seeded(11));
    Bag added(0, Seeded(11));
    shared.AddEach(list);
    for (const Item item : *list) {
        added.Add(item);
    }
    shared.Shuffle();
    added.Shuffle();
    // Equal seeds give equal orders only if both bags hold the same items in the same sequence.
    // The 30 draws are ten whole cycles, so both bags end up empty.
    EXPECT_EQ(Draw(shared, 30), Draw(added, 30));

    // The current cycle is used up at this point, so the new A is all it holds. The cycle after
    // that is filled from the grown master copy of four.
    shared.Add(&a);
    EXPECT_EQ(list->size(), 3U) << "the bag copies the list before growing";
    EXPECT_EQ(shared.bagCopy().size(), 4U);
    EXPECT_EQ(Draw(shared, 1), "A") << "the new copy ends the current cycle";
    EXPECT_EQ(Sorted(Draw(shared, 4)), "AABC");

    Bag filled(0, Seeded(11));
    filled.Add(&c);
    filled.AddEach(list);
    EXPECT_EQ(Draw(filled, 4), "CABC") << "a bag with items adds the list after them";
    filled.Clear();
    EXPECT_EQ(filled.Next(), nullptr);
}

TEST(ShuffleBagTest, DistinctTypesCountCountsDistinctItemsLeftInTheCycle) {
    Bag bag;
    const Advisor twinOfA{"A"};  // equal content, another record
    bag.Add(&a, 2);
    bag.Add(&twinOfA);
    bag.Add(&b);
    EXPECT_EQ(bag.DistinctTypesCount(), 3);

    // The bag is unshuffled, so these are the first three added. Only B is left, which counts as
    // one distinct item.
    Draw(bag, 3);  // A, A and its twin
    EXPECT_EQ(bag.DistinctTypesCount(), 1);
    Draw(bag, 1);
    EXPECT_EQ(bag.DistinctTypesCount(), 0);
}

TEST(ShuffleBagTest, SameSeedGivesTheSameSequence) {
    auto fill = [](Bag& bag) {
        bag.Add(&a, 2);
        bag.Add(&b);
        bag.Add(&c, 3);
        bag.Shuffle();
    };
    Bag first(0, Seeded(99));
    Bag second(0, Seeded(99));
    Bag other(0, Seeded(100));
    fill(first);
    fill(second);
    fill(other);

    // Six items per cycle make this ten cycles, so the comparison covers the shuffles of the
    // refills as well as the first one.
    const std::string sequence = Draw(first, 60);
    EXPECT_EQ(Draw(second, 60), sequence);
    EXPECT_NE(Draw(other, 60), sequence);
}

TEST(ShuffleBagTest, BagsWithoutAGeneratorAreSeededFromTheProcessSeed) {
    auto run = [] {
        // Created inside the lambda so that each run builds its bag after the process seed has
        // been set.
        Bag bag;
        bag.Add(&a);
        bag.Add(&b);
        bag.Add(&c, 2);
        bag.Shuffle();
        return Draw(bag, 40);
    };
    // The process seed is shared by all tests in this program, so it is saved here and put back at
    // the end.
    const std::uint64_t processSeed = engine::Random::ProcessSeed();

    engine::Random::SetProcessSeed(1234);
    const std::string sequence = run();
    // Setting the same seed again takes the process back to the state the first run started from,
    // so the second bag gets the same seed as the first.
    engine::Random::SetProcessSeed(1234);
    EXPECT_EQ(run(), sequence);

    // A failed EXPECT does not leave the test, so the saved seed is restored even when the
    // sequences differ.
    engine::Random::SetProcessSeed(processSeed);
}

}  // namespace
}  // namespace tarnwick
