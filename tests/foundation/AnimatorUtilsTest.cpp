// Requests and tests on an animator whose states start by triggers of their own name: a playing
// or looping state is not restarted by a repeated request, a finished Once state is, stale
// triggers are cleared by a request, and "playing" and "started" follow the current state, its
// normalized time and transitions.

#include "foundation/AnimatorUtils.h"
#include "platform/animation/AnimationFixture.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwick {
namespace {

using engine::Animator;

// Steps a small animator frame by frame and reads back its state, normalized time and triggers
// after requests made through AnimatorUtils. The fixture writes the clips and the controller,
// loads them into a new object for each test, and starts in the looping Spin state. Both clips
// last half a second and a frame is 1/60 s, so each frame adds 1/30 to the normalized time. A
// trigger that is set takes effect only in the next frame, so the tests can look at it in between.
const std::string& BASE = AnimatorUtils::BASE_LAYER_NAME;

class AnimatorUtilsTest : public testing::AnimationFixture {
protected:
    void SetUp() override {
        AnimationFixture::SetUp();
        // Names no wrap mode: it plays once, and its time then stays at or past 1.
        Write(
            "animations/Half.xml",
            R"(<animation length="0.5"><curve property="position.x"><key time="0" value="0"/><key time="0.5" value="1"/></curve></animation>)");
        // Loops, so its normalized time goes on growing past 1 with each round.
        Write(
            "animations/Turn.xml",
            R"(<animation length="0.5" wrap="Loop"><curve property="rotation.z"><key time="0" value="0"/><key time="0.5" value="90"/></curve></animation>)");
        // Hide's transition comes first, so a stale Hide trigger would win over Show.
        Write("animators/Box.xml", R"(<animator defaultState="Spin">
  <parameter name="Show" type="Trigger"/>
  <parameter name="Hide" type="Trigger"/>
  <parameter name="Spin" type="Trigger"/>
  <parameter name="Speed" type="Float" default="2"/>
  <state name="Spin" clip="animations/Turn"/>
  <state name="Show" clip="animations/Half"/>
  <state name="Hide" clip="animations/Half"/>
  <transition from="Any" to="Hide" trigger="Hide"/>
  <transition from="Any" to="Show" trigger="Show"/>
  <transition from="Any" to="Spin" trigger="Spin" duration="0.25"/>
</animator>)");
        // The controller is loaded by its path, so the files above must have been written by now.
        animator =
            &engine::SceneManager::Instance().CreateGameObject("Box").AddComponent<Animator>();
        animator->controller = engine::AnimatorController::Load("animators/Box");
    }

    // Counts in clip lengths, not seconds: 0.5 is 15 frames into either clip.
    float Normalized() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
    bool IsCurrent(const char* state) const {
        return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    Animator* animator = nullptr;
};

TEST_F(AnimatorUtilsTest, RequestingTheStateStillPlayingDoesNotRestartIt) {
    AnimatorUtils::SetTrigger(*animator, "Show", 0, BASE);
    // The first frame takes the transition and leaves Show at time 0; the other ten move it to
    // 10/30.
    RunFrames(11);
    ASSERT_TRUE(IsCurrent("Show"));
    const float before = Normalized();
    EXPECT_NEAR(before, 10.0f / 30.0f, 1e-3f);
    AnimatorUtils::SetTrigger(*animator, "Show", 0, BASE);
    // The request left no trigger behind. One that stayed set would lead from Any into Show again,
    // back to time 0.
    EXPECT_FALSE(animator->GetTrigger("Show"));
    RunFrames(1);
    EXPECT_NEAR(Normalized(), before + 1.0f / 30.0f, 1e-4f) << "it went on";

    AnimatorUtils::SetTrigger(*animator, "Spin", 0, BASE);
    // Even without the 15 frames of the 0.25 s fade, 65 are left, more than two rounds of the
    // 30-frame clip. A time above 1 would mean finished for a Once state.
    RunFrames(80);
    ASSERT_TRUE(IsCurrent("Spin"));
    EXPECT_GT(Normalized(), 2.0f);
    AnimatorUtils::SetTrigger(*animator, "Spin", 0, BASE);
    EXPECT_FALSE(animator->GetTrigger("Spin")) << "a looping state always counts as playing";
}

TEST_F(AnimatorUtilsTest, AFinishedOnceStateRestartsThroughItsTrigger) {
    AnimatorUtils::SetTrigger(*animator, "Show", 0, BASE);
    // 40 frames outlast the 30 of the clip, so Show is still the current state but has ended.
    RunFrames(40);
    ASSERT_TRUE(IsCurrent("Show"));
    ASSERT_GE(Normalized(), 1.0f);
    AnimatorUtils::SetTrigger(*animator, "Show", 0, BASE);
    EXPECT_TRUE(animator->GetTrigger("Show"));
    RunFrames(1);
    EXPECT_TRUE(IsCurrent("Show"));
    // Show was current before and after, so only the time back at 0 proves the restart.
    EXPECT_EQ(Normalized(), 0.0f);
    RunFrames(3);
    EXPECT_NEAR(Normalized(), 3.0f / 30.0f, 1e-4f);
}

TEST_F(AnimatorUtilsTest, ARequestClearsStaleTriggersAndResetAllTriggersLeavesOtherParameters) {
    // Set on the animator itself, past AnimatorUtils, to leave a trigger no frame has used up yet.
    animator->SetTrigger("Hide");
    AnimatorUtils::SetTrigger(*animator, "Show", 0, BASE);
    EXPECT_FALSE(animator->GetTrigger("Hide"));
    RunFrames(1);
    EXPECT_TRUE(IsCurrent("Show"));

    animator->SetTrigger("Hide");
    animator->SetTrigger("Spin");
    // 7 differs from the default of 2, so a reset that put parameters back to their defaults would
    // be noticed.
    animator->SetFloat("Speed", 7.0f);
    AnimatorUtils::ResetAllTriggers(*animator);
    for (const char* trigger : {"Show", "Hide", "Spin"}) {
        EXPECT_FALSE(animator->GetTrigger(trigger)) << trigger;
    }
    EXPECT_EQ(animator->GetFloat("Speed"), 7.0f);
}

TEST_F(AnimatorUtilsTest, PlayingAndStartedFollowTheCurrentStateItsTimeAndTransitions) {
    struct Expect {
        const char* name;
        const char* layer;
        bool playing;
        bool started;
    };
    // Asks both questions for each entry, always on layer index 0; `moment` says in a failure
    // which point of the sequence it belongs to.
    auto check = [this](const char* moment, std::initializer_list<Expect> expectations) {
        for (const auto& e : expectations) {
            EXPECT_EQ(AnimatorUtils::IsPlayingAnimation(*animator, e.name, 0, e.layer), e.playing)
                << moment << ": playing " << e.name << " on " << e.layer;
            EXPECT_EQ(AnimatorUtils::IsAnimationStarted(*animator, e.name, 0, e.layer), e.started)
                << moment << ": started " << e.name << " on " << e.layer;
        }
    };
    // The default state counts as playing at once, but as started only when its time has moved on
    // from 0.
    check("before the first frame", {{"Spin", BASE.c_str(), true, false}});
    RunFrames(1);
    // The state is matched together with its layer name: Spin on another layer is neither playing
    // nor started.
    check("spinning", {{"Spin", BASE.c_str(), true, true},
                       {"Spin", "Top Layer", false, false},
                       {"Show", BASE.c_str(), false, false}});

    AnimatorUtils::SetTrigger(*animator, "Show", 0, BASE);
    // One frame enters Show at time 0, hence playing but not started; Spin is no longer current,
    // so both its answers are false.
    RunFrames(1);
    check("entering Show",
          {{"Show", BASE.c_str(), true, false}, {"Spin", BASE.c_str(), false, false}});
    RunFrames(10);
    check("showing", {{"Show", BASE.c_str(), true, true}});
    // Now 41 frames since the request, past the end of the clip: playing turns false while started
    // stays true.
    RunFrames(30);
    check("shown", {{"Show", BASE.c_str(), false, true}});

    AnimatorUtils::SetTrigger(*animator, "Spin", 0, BASE);
    // 5 of the fade's 15 frames.
    RunFrames(5);
    ASSERT_TRUE(animator->IsInTransition(0));
    // The state being left stays current until the fade ends: Show has played, Spin not yet.
    check("fading into Spin",
          {{"Spin", BASE.c_str(), false, false}, {"Show", BASE.c_str(), false, true}});
    // 20 frames in all, so the fade is over and Spin has become the current state.
    RunFrames(15);
    ASSERT_FALSE(animator->IsInTransition(0));
    check("spinning again", {{"Spin", BASE.c_str(), true, true}});
}

}  // namespace
}  // namespace tarnwick
