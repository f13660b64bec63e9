// The bus's double-ended queue: order at both ends, removal by value and by predicate, and the
// refusal to read an empty queue.

#include "foundation/RemovableQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace tarnwick {
namespace {

using Queue = RemovableQueue<int>;

// Appends the items in list order, so the first one ends up at the front and is the next to be
// dequeued.
Queue Of(const std::vector<int>& items) {
    Queue queue;
    for (int item : items) {
        queue.Enqueue(item);
    }
    return queue;
}

// Copies the contents front to back through the iterators, so a test can check the order without
// dequeuing anything.
std::vector<int> Items(const Queue& queue) {
    return std::vector<int>(queue.begin(), queue.end());
}

TEST(RemovableQueueTest, EnqueueAndDequeueAreFirstInFirstOut) {
    Queue queue = Of({1, 2, 3});

    EXPECT_EQ(queue.Peek(), 1);
    EXPECT_EQ(queue.Count(), 3) << "Peek does not remove";
    EXPECT_EQ(queue.Dequeue(), 1);
    EXPECT_EQ(queue.Dequeue(), 2);
    queue.Enqueue(4);
    EXPECT_EQ(Items(queue), std::vector<int>({3, 4}));
}

TEST(RemovableQueueTest, FrontInsertionAndBackRemovalWorkTheOtherEnds) {
    Queue queue = Of({2, 3});
    queue.EnqueueFront(1);

    EXPECT_EQ(Items(queue), std::vector<int>({1, 2, 3}));
    EXPECT_EQ(queue.DequeueBack(), 3);
    EXPECT_EQ(queue.Peek(), 1);
    EXPECT_EQ(queue.Count(), 2);
}

TEST(RemovableQueueTest, RemoveTakesOutOnlyTheFirstEqualElement) {
    Queue queue = Of({1, 2, 1, 3});

    // Of the two 1s in 1, 2, 1, 3 the front one goes, leaving 2, 1, 3. The later 1 keeps its place
    // and is what Contains(1) finds below.
    EXPECT_TRUE(queue.Remove(1));
    EXPECT_EQ(Items(queue), std::vector<int>({2, 1, 3}));
    EXPECT_FALSE(queue.Remove(9));
    EXPECT_EQ(Items(queue), std::vector<int>({2, 1, 3}));
    EXPECT_TRUE(queue.Contains(1));
    EXPECT_FALSE(queue.Contains(9));
}

TEST(RemovableQueueTest, RemoveAllAsksThePredicateOncePerElementAndRemovesTheMatches) {
    struct Case {
        const char* description;
        std::function<bool(int)> matches;
        std::vector<int> left;
    };
    const Case cases[] = {
        {"every element", [](int) { return true; }, {}},
        {"no element", [](int) { return false; }, {1, 2, 2, 3, 4}},
        {"some, next to each other", [](int item) { return item % 2 == 0; }, {1, 3}},
        {"the ends", [](int item) { return item == 1 || item == 4; }, {2, 2, 3}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.description);
        Queue queue = Of({1, 2, 2, 3, 4});
        std::vector<int> asked;

        // The predicate records its argument before it answers, so the list shows how often and in
        // which order it was called. A second call for an element, or a skipped neighbour after a
        // removal, would change that list.
        queue.RemoveAll([&](int item) {
            asked.push_back(item);
            return test.matches(item);
        });

        // The order is front to back and is the same whatever the predicate answers, even when
        // every element goes.
        EXPECT_EQ(asked, std::vector<int>({1, 2, 2, 3, 4}));
        EXPECT_EQ(Items(queue), test.left);
        EXPECT_EQ(queue.Count(), static_cast<int>(test.left.size()));
    }
}

TEST(RemovableQueueTest, ReadingAnEmptyQueueThrows) {
    Queue queue = Of({1});
    // Emptying a used queue, rather than making a new one, also checks that Clear leaves nothing
    // behind to read.
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);

    EXPECT_THROW(queue.Dequeue(), std::logic_error);
    EXPECT_THROW(queue.DequeueBack(), std::logic_error);
    EXPECT_THROW(queue.Peek(), std::logic_error);
    // The three refused reads must not have touched the count; one taken off before the check
    // would show here as a negative number.
    EXPECT_EQ(queue.Count(), 0);
}

}  // namespace
}  // namespace tarnwick
