// The frame clock in virtual time, the stopwatch on the run's clock, and seeded randomness.

#include "platform/random/Random.h"
#include "platform/random/RandomEngine.h"
#include "platform/time/Stopwatch.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace tarnwick::engine {
namespace {

class VirtualClockTest : public testing::EngineFixture {};

TEST_F(VirtualClockTest, EveryFrameAdvancesExactlyOneSixtiethOfASecond) {
    // Made before the first frame, so its reading covers all sixty: 60 times 1/60 s is 1000 ms.
    const Stopwatch stopwatch;
    RunFrames(60);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f);
    EXPECT_NEAR(Time::time(), 1.0, 1e-5);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-5);
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 1000) << "the stopwatch reads the virtual clock";
    EXPECT_EQ(Time::frameCount(), 60);
}

TEST_F(VirtualClockTest, TimeScaleSlowsGameTimeButNotRealTime) {
    Time::SetTimeScale(0.5f);
    RunFrames(60);
    // The scale is static and would carry over into later tests. Time already counted keeps its
    // value, so sixty half-speed frames still read 0.5 s.
    Time::SetTimeScale(1.0f);
    EXPECT_NEAR(Time::time(), 0.5, 1e-5);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0, 1e-5);
}

TEST_F(VirtualClockTest, FrameLimitEndsTheRun) {
    // The fixture's application is destroyed first, because a plain assignment would build the
    // second one while the first is still alive.
    app.reset();
    ApplicationOptions options;
    options.headless = true;
    options.maxFrames = 5;
    app = std::make_unique<Application>(options);
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(app->framesRun(), 5);
}

TEST(UtcClock, TicksCountFromYearOne) {
    ManualClock clock;
    clock.SetUtcAtStart(0);
    Time::SetClock(&clock);
    EXPECT_EQ(Time::UtcTicks(), Time::TICKS_AT_UNIX_EPOCH);
    // One step of the manual clock is worth ten ticks.
    clock.Advance(1);
    EXPECT_EQ(Time::UtcTicks(), Time::TICKS_AT_UNIX_EPOCH + 10);
    // The clock is a local variable, so Time must let go of its pointer before the test returns.
    Time::SetClock(nullptr);
}

TEST(RandomEngineTest, SameSeedSameSequenceAndRangesHold) {
    RandomEngine a(42);
    RandomEngine b(42);
    RandomEngine c(43);
    std::vector<std::int32_t> fromA;
    std::vector<std::int32_t> fromC;
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t value = a.NextInt(-3, 4);
        // Both engines draw once per pass. An extra draw from either would put the sequences out
        // of step.
        EXPECT_EQ(value, b.NextInt(-3, 4));
        EXPECT_GE(value, -3);
        EXPECT_LT(value, 4);
        fromA.push_back(value);
        fromC.push_back(c.NextInt(-3, 4));
    }
    EXPECT_NE(fromA, fromC);
    // The upper bound is exclusive, so -3 to 3 makes seven values, and a thousand draws are
    // expected to reach them all.
    EXPECT_EQ(std::set<std::int32_t>(fromA.begin(), fromA.end()).size(), 7u);
    EXPECT_EQ(a.NextInt(5, 5), 5) << "an empty range yields its minimum";
}

TEST(RandomEngineTest, FloatsStayInTheClosedRangeAndSpreadOverIt) {
    RandomEngine engine(7);
    // Each extreme starts at the opposite end, so the first draws replace it. Both hold offsets
    // from 2.0.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 10000; ++i) {
        const float value = engine.NextFloat(2.0f, 3.0f);
        ASSERT_GE(value, 2.0f);
        ASSERT_LE(value, 3.0f);
        lowest = std::min(lowest, value - 2.0f);
        highest = std::max(highest, value - 2.0f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

TEST(ProcessSeed, ReseedingReplaysEveryDerivedSeed) {
    Random::SetProcessSeed(99);
    const std::uint64_t first = Random::NextSeed();
    const std::uint64_t second = Random::NextSeed();
    const float drawn = Random::Range(0.0f, 10.0f);
    // Setting the seed again restarts the sequence, so the calls that follow repeat the earlier
    // ones in the same order.
    Random::SetProcessSeed(99);
    EXPECT_EQ(Random::NextSeed(), first);
    EXPECT_EQ(Random::NextSeed(), second);
    EXPECT_EQ(Random::Range(0.0f, 10.0f), drawn);
    EXPECT_NE(first, second);
    EXPECT_EQ(Random::ProcessSeed(), 99u);
}

}  // namespace
}  // namespace tarnwick::engine
