// Timers: the plain timer its owner ticks, and the component that counts frame time, draws its
// duration between two authored bounds and loads those bounds from templates.

#include "foundation/FoundationComponents.h"
#include "foundation/Timer.h"
#include "foundation/TimerComponent.h"
#include "platform/app/PlatformComponents.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tarnwick {
namespace {

// A default-constructed Timer must behave like one given a timeout of 0: with nothing counted yet,
// an elapsed time of 0 already reaches it, so no Update is needed first.
TEST(TimerTest, WithoutTimeoutItIsExpiredAtOnce) {
    EXPECT_TRUE(Timer().IsExpired());
    EXPECT_TRUE(Timer(0.0f).IsExpired());
}

TEST(TimerTest, ExpiresWhenTheElapsedTimeReachesTheTimeoutAndStartsOverOnReset) {
    // 0.5, 0.25 and 0.125 are exact in binary, so two quarter steps add up to exactly the timeout
    // and the boundary check does not hang on rounding.
    Timer timer(0.5f);
    EXPECT_FALSE(timer.IsExpired());
    timer.Update(0.25f);
    EXPECT_FALSE(timer.IsExpired());
    timer.Update(0.25f);
    EXPECT_TRUE(timer.IsExpired()) << "expired on reaching the timeout, not only past it";
    EXPECT_FLOAT_EQ(timer.GetElapsedTime(), 0.5f);

    // Only the count goes back to 0. The timeout stays in force, which is why the timer is no
    // longer expired.
    timer.ResetElapsedTime();
    EXPECT_FALSE(timer.IsExpired());
    EXPECT_FLOAT_EQ(timer.GetElapsedTime(), 0.0f);

    timer.SetTimeout(0.125f);
    timer.Update(0.125f);
    EXPECT_TRUE(timer.IsExpired());
}

class TimerComponentTest : public testing::EngineFixture {
protected:
    // Sets the bounds but draws nothing: timer() stays 0, and the component counts as expired,
    // until the test calls ResetTimer.
    TimerComponent& MakeTimer(float minSeconds, float maxSeconds) {
        auto& timer = scenes().CreateGameObject("Blink").AddComponent<TimerComponent>();
        timer.minSecTimer = minSeconds;
        timer.maxSecTimer = maxSeconds;
        return timer;
    }
};

TEST_F(TimerComponentTest, ResetTimerDrawsADurationWithinTheBoundsAndRestartsTheCount) {
    TimerComponent& timer = MakeTimer(0.5f, 1.5f);
    // Let some time build up first, or the check for an elapsed time of 0 below would pass even if
    // ResetTimer left the count alone.
    RunFrames(3);
    ASSERT_GT(timer.elapsedTime(), 0.0f);

    // The set keeps distinct values only. Asking for more than 100 out of 200 draws leaves room
    // for repeats but fails a constant duration.
    std::set<float> drawn;
    for (int i = 0; i < 200; ++i) {
        timer.ResetTimer();
        EXPECT_GE(timer.timer(), 0.5f);
        EXPECT_LE(timer.timer(), 1.5f);
        drawn.insert(timer.timer());
    }
    EXPECT_GT(drawn.size(), 100u) << "the duration is drawn, not fixed";
    EXPECT_EQ(timer.elapsedTime(), 0.0f);

    // Equal bounds leave one possible result, so the comparison can be exact.
    timer.minSecTimer = timer.maxSecTimer = 0.75f;
    timer.ResetTimer();
    EXPECT_EQ(timer.timer(), 0.75f);
}

TEST_F(TimerComponentTest, CountsFrameTimeAndExpiresOnTheFrameThatReachesTheDuration) {
    // 0.04 s lies between two frames (0.033 s) and three (0.05 s), so rounding cannot shift the
    // frame on which the timer expires.
    TimerComponent& timer = MakeTimer(0.04f, 0.04f);
    EXPECT_TRUE(timer.IsExpired()) << "a duration of 0 until the first ResetTimer";
    timer.ResetTimer();

    RunFrames(2);
    EXPECT_FLOAT_EQ(timer.elapsedTime(), 2 * engine::Time::deltaTime());
    EXPECT_FALSE(timer.IsExpired()) << "2/60 s of 0.04 s";
    RunFrames(1);
    EXPECT_TRUE(timer.IsExpired()) << "3/60 s of 0.04 s";

    timer.ResetTimer();
    EXPECT_FALSE(timer.IsExpired());
}

TEST_F(TimerComponentTest, RegisteredOnceAndLoadsItsBoundsFromATemplate) {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    engine::RegisterPlatformComponents(registry);
    RegisterFoundationComponents(registry);
    // The repeated call is deliberate: registering the same components again must be harmless.
    RegisterFoundationComponents(registry);
    ASSERT_TRUE(registry.IsRegistered("TimerComponent"));

    const auto parsed = engine::ObjectTemplate::Parse("inline.xml", R"(<template>
  <object name="Blink">
    <TimerComponent minSecTimer="0.25" maxSecTimer="2.5"/>
    <object name="Plain"><TimerComponent/></object>
  </object>
</template>)",
                                                      engine::ObjectTemplate::Kind::Template);
    const auto roots = parsed->Build(scenes().StagingScene());
    ASSERT_EQ(roots.size(), 1u);

    const auto* authored = roots.front()->GetComponent<TimerComponent>();
    ASSERT_NE(authored, nullptr);
    EXPECT_EQ(authored->minSecTimer, 0.25f);
    EXPECT_EQ(authored->maxSecTimer, 2.5f);
    // An element without attributes keeps the component's own defaults, 0 and 1, and takes nothing
    // from the parent object's bounds.
    const auto* defaults = roots.front()->Find("Plain")->GetComponent<TimerComponent>();
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->minSecTimer, 0.0f);
    EXPECT_EQ(defaults->maxSecTimer, 1.0f);
}

}  // namespace
}  // namespace tarnwick
