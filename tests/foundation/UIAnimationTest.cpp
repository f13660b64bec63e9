// Stepping a legacy clip by hand: forward and backward, once or looping, at any speed, after a
// delay, on the frame time or on real time, and finishing or stopping early. The Animation
// component itself never advances the stepped clip.

#include "foundation/UIAnimation.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

using engine::WrapMode;

// One object carries a clip that moves x from 0 to 1 in 0.5 s, so x is twice the clip time and
// each expected position can be worked out from progressionTime.
class UIAnimationTest : public testing::AnimationFixture {
protected:
    void SetUp() override {
        AnimationFixture::SetUp();
        // The clip file has to exist before Load reads it below; Load takes the path without the
        // extension.
        Write(
            "animations/Slide.xml",
            R"(<animation length="0.5"><curve property="position.x"><key time="0" value="0"/><key time="0.5" value="1"/></curve></animation>)");
        object = &engine::SceneManager::Instance().CreateGameObject("Panel");
        animation = &object->AddComponent<engine::Animation>();
        animation->clip = engine::AnimationClip::Load("animations/Slide");
    }
    void TearDown() override {
        // The time scale is global and one test sets it to 0. Restoring it here, not in the test
        // body, also covers a test that returns early on a failure.
        engine::Time::SetTimeScale(1.0f);
        AnimationFixture::TearDown();
    }

    // The stepper comes back configured but not started, so a test can still set delay or
    // ignoreTimeScale before it calls Play.
    UIAnimation Stepper(float speed, WrapMode wrap) {
        UIAnimation stepper;
        stepper.animation = animation;
        stepper.animationName = "Slide";
        stepper.speed = speed;
        stepper.wrapMode = wrap;
        return stepper;
    }
    // Runs `count` frames, stepping after each; the clip's state must stay disabled throughout.
    void Step(UIAnimation& stepper, int count) {
        for (int i = 0; i < count; ++i) {
            // The frame runs first so that Update steps by the time of the frame just run.
            RunFrames(1);
            stepper.Update();
            EXPECT_FALSE(animation->GetState("Slide")->enabled);
        }
    }
    float X() const { return object->transform().localPosition().x; }

    engine::GameObject* object = nullptr;
    engine::Animation* animation = nullptr;
};

TEST_F(UIAnimationTest, StepsForwardOrBackwardOnceOrLoopingAtItsSpeed) {
    // progression is clip time in seconds. Once leaves the overshoot in it: 34 steps of 0.015 s
    // give 0.51, or -0.01 backward, while x stays at the end pose. Loop drops the overshoot and
    // starts again from the opposite end: after 45 steps forward it holds 11 × 0.015 = 0.165, not
    // 0.675 - 0.5 = 0.175.
    struct Case {
        float speed;
        WrapMode wrap;
        float xAtPlay;
        int updates;
        bool playing;
        float x;
        float progression;
    };
    // At 0.9 a step is 0.015 s: the 34th update passes an end, the 45th is 11 steps further.
    const std::vector<Case> cases = {
        {0.9f, WrapMode::Once, 0.0f, 15, true, 0.45f, 0.225f},
        {0.9f, WrapMode::Once, 0.0f, 34, false, 1.0f, 0.51f},
        {2.0f, WrapMode::Once, 0.0f, 10, true, 2.0f / 3.0f, 1.0f / 3.0f},
        {-0.9f, WrapMode::Once, 1.0f, 15, true, 0.55f, 0.275f},
        {-0.9f, WrapMode::Once, 1.0f, 34, false, 0.0f, -0.01f},
        {0.9f, WrapMode::Loop, 0.0f, 45, true, 0.33f, 0.165f},
        {-0.9f, WrapMode::Loop, 1.0f, 45, true, 0.67f, 0.335f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) +
                     (c.wrap == WrapMode::Loop ? " loop" : "") + ", " + std::to_string(c.updates) +
                     " updates");
        // The cases share one object. Starting from 0.5, which is neither end of the clip, proves
        // that Play itself applies the first pose and clears what the previous case left.
        object->transform().SetLocalPosition({0.5f, 0, 0});
        UIAnimation stepper = Stepper(c.speed, c.wrap);
        stepper.Play();
        EXPECT_TRUE(stepper.isPlaying());
        EXPECT_EQ(stepper.currentAnimationState, animation->GetState("Slide"));
        EXPECT_EQ(stepper.currentAnimationState->wrapMode, c.wrap);
        EXPECT_NEAR(X(), c.xAtPlay, 1e-4f) << "sampled once at Play";
        EXPECT_FALSE(animation->isPlaying()) << "the state is left disabled";
        Step(stepper, c.updates);
        EXPECT_EQ(stepper.isPlaying(), c.playing);
        EXPECT_NEAR(X(), c.x, 1e-3f);
        EXPECT_NEAR(stepper.progressionTime, c.progression, 1e-3f);
    }
}

TEST_F(UIAnimationTest, TheDelayRunsOutBeforeTheClipMoves) {
    UIAnimation stepper = Stepper(1.0f, WrapMode::Once);
    stepper.delay = 0.1f;
    stepper.Play();
    EXPECT_EQ(stepper.delayTimer, 0.1f);
    Step(stepper, 5);
    EXPECT_EQ(stepper.progressionTime, 0.0f);
    EXPECT_EQ(X(), 0.0f);
    // Each update takes one frame off the timer: 0.1 - 5/60 leaves about 0.017 s.
    EXPECT_NEAR(stepper.delayTimer, 0.1f - 5.0f / 60.0f, 1e-5f);
    int waited = 5;
    // The delay equals six frames, so rounding decides whether the sixth or the seventh update
    // uses it up; the clip moves one update later. The limit of 20 makes a stepper that never
    // moves fail instead of looping forever.
    while (stepper.progressionTime == 0.0f && waited < 20) {
        Step(stepper, 1);
        ++waited;
    }
    // The update that spends the last of the delay does not move the clip yet.
    EXPECT_TRUE(waited == 7 || waited == 8) << waited;
    // The first move is one whole frame, with no leftover from the delay added.
    EXPECT_NEAR(stepper.progressionTime, 1.0f / 60.0f, 1e-5f);
}

TEST_F(UIAnimationTest, IgnoringTheTimeScaleStepsByRealTime) {
    engine::Time::SetTimeScale(0.0f);
    UIAnimation scaled = Stepper(1.0f, WrapMode::Once);
    scaled.Play();
    Step(scaled, 6);
    EXPECT_EQ(scaled.progressionTime, 0.0f) << "game time stands still";

    // Both steppers drive the same clip, but the first is not updated again, so the pose read
    // below comes from this one.
    UIAnimation real = Stepper(1.0f, WrapMode::Once);
    real.ignoreTimeScale = true;
    real.Play();
    Step(real, 6);
    // Six real frames make 0.1 s of clip time, hence x = 0.2, although the time scale is still 0.
    EXPECT_NEAR(real.progressionTime, 0.1f, 1e-4f);
    EXPECT_NEAR(real.deltaTime, 1.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(X(), 0.2f, 1e-3f);
}

TEST_F(UIAnimationTest, FinishJumpsToTheEndAndStopLeavesThePose) {
    // Looping shows that Finish ends even a clip that would otherwise go round without end.
    UIAnimation stepper = Stepper(1.0f, WrapMode::Loop);
    stepper.Play();
    Step(stepper, 6);
    stepper.Finish();
    EXPECT_FALSE(stepper.isPlaying());
    EXPECT_NEAR(X(), 1.0f, 1e-4f);
    EXPECT_FALSE(animation->IsPlaying("Slide"));
    // Updates after Finish must not move the pose or start another round.
    Step(stepper, 3);
    EXPECT_NEAR(X(), 1.0f, 1e-4f);

    // Playing again starts from the beginning: six more steps end at 0.1 s, x = 0.2, not further
    // on from the finished pose.
    stepper.Play();
    Step(stepper, 6);
    stepper.Stop();
    EXPECT_FALSE(stepper.isPlaying());
    Step(stepper, 3);
    EXPECT_NEAR(X(), 0.2f, 1e-3f) << "stopped where it was";

    UIAnimation detached;
    detached.animationName = "Slide";
    detached.Play();
    EXPECT_FALSE(detached.isPlaying()) << "nothing to play without an animation";
}

}  // namespace
}  // namespace tarnwick
