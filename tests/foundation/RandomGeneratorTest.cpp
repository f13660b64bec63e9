// The class-wide random helpers: their ranges and ends.

#include "foundation/RandomGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace tarnwick {
namespace {

// Draws many values from the random helpers, collects them in ordered sets and checks that the
// ranges hold and the integer ends turn up. The draw count makes misses negligible: for a uniform
// draw from 100 values, one given value stays unseen with a chance of 0.99^10000, about 2e-44.
constexpr int DRAWS = 10000;

TEST(RandomGeneratorTest, NextStaysInItsHalfOpenRangeAndReachesBothEnds) {
    struct Case {
        std::int32_t minValue;
        std::int32_t maxValue;
    };
    // The last range starts at the lowest 32-bit value and holds three numbers. That value is
    // written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int before the minus
    // applies.
    const Case cases[] = {{0, 100}, {-5, 5}, {7, 8}, {-2147483647 - 1, -2147483647 + 2}};
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << test.minValue << ".." << test.maxValue);
        std::set<std::int32_t> seen;
        for (int i = 0; i < DRAWS; ++i) {
            const std::int32_t value = RandomGenerator::Next(test.minValue, test.maxValue);
            ASSERT_GE(value, test.minValue);
            ASSERT_LT(value, test.maxValue);
            seen.insert(value);
        }
        EXPECT_EQ(*seen.begin(), test.minValue);
        EXPECT_EQ(*seen.rbegin(), test.maxValue - 1);
    }
}

TEST(RandomGeneratorTest, NextWithEqualEndsReturnsTheMinimum) {
    EXPECT_EQ(RandomGenerator::Next(4, 4), 4);
    EXPECT_EQ(RandomGenerator::GetRandom(4, 4), 4);
}

TEST(RandomGeneratorTest, NextProbabilityDrawsEveryValueFromZeroToNinetyNine) {
    std::set<std::int32_t> seen;
    for (int i = 0; i < DRAWS; ++i) {
        const std::int32_t value = RandomGenerator::NextProbability();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 99);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 100U);
}

TEST(RandomGeneratorTest, GetRandomIntExcludesTheMaximumAndFloatStaysInTheClosedRange) {
    std::set<std::int32_t> ints;
    for (int i = 0; i < DRAWS; ++i) {
        ints.insert(RandomGenerator::GetRandom(-3, 3));
        const float value = RandomGenerator::GetRandom(-1.5f, 2.5f);
        ASSERT_GE(value, -1.5f);
        ASSERT_LE(value, 2.5f);
    }
    // Comparing whole sets checks for gaps as well as for the ends.
    EXPECT_EQ(ints, std::set<std::int32_t>({-3, -2, -1, 0, 1, 2}));
    EXPECT_EQ(RandomGenerator::GetRandom(0.25f, 0.25f), 0.25f);
}

}  // namespace
}  // namespace tarnwick
