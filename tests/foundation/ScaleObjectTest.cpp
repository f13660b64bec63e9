// Stepwise scaling: speed that grows per Update call and carries into the next run, completion
// for growing, shrinking and mixed changes, abort and a target destroyed mid-scale.

#include "foundation/ScaleObject.h"
#include "foundation/VectorAssertions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using engine::Vector3;

// Each test scales one card, made afresh in SetUp, and Watch records completions and whether the
// scaler had already stopped when it reported them.
class ScaleObjectTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        // The base class goes first because the next line takes the scene manager from it.
        EngineFixture::SetUp();
        card = &scenes().CreateGameObject("Card").transform();
    }

    void Watch(ScaleObject& scaler) {
        scaler.SetOnCompleted([this, &scaler] {
            ++completions;
            stoppedWhenTold = stoppedWhenTold && !scaler.isScaling();
        });
    }

    engine::Transform* card = nullptr;
    int completions = 0;
    bool stoppedWhenTold = true;
};

TEST_F(ScaleObjectTest, SpeedGrowsOnEveryUpdateCallAndCarriesIntoTheNextRun) {
    // A scale unlike both ends of the change, so that the check after Start can only pass if Start
    // itself wrote fromScale.
    card->SetLocalScale({5, 5, 5});
    // The last two numbers are the starting speed, 0, and the gain per Update. The card can still
    // move on the first call because the gain is added before the step is taken.
    ScaleObject scaler(*card, {1, 1, 1}, {2, 1, 1}, 0.0f, 0.25f);
    Watch(scaler);

    scaler.Start();
    EXPECT_EQ(card->localScale(), (Vector3{1, 1, 1})) << "Start sets fromScale";
    // Half-second steps at speeds 0.25, 0.5, 0.75, 1 move 0.125, 0.25, 0.375 and the last 0.25:
    // the acceleration is per call, whatever the step's length.
    for (int step = 0; step < 3; ++step) {
        scaler.Update(0.5f);
    }
    EXPECT_EQ(card->localScale(), (Vector3{1.75f, 1, 1}));
    EXPECT_TRUE(scaler.isScaling());
    // At speed 1 this step could cover 0.5, but only 0.25 is left, so it ends on the target
    // instead of passing it.
    scaler.Update(0.5f);
    EXPECT_EQ(card->localScale(), (Vector3{2, 1, 1}));
    EXPECT_FALSE(scaler.isScaling());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(stoppedWhenTold);
    EXPECT_FLOAT_EQ(scaler.speed, 1.0f);

    // Start puts the scale back to (1, 1, 1) but leaves speed at 1. The next Update raises it to
    // 1.25 and moves 1.25 * 0.5 = 0.625.
    scaler.Start();
    scaler.Update(0.5f);

    EXPECT_FLOAT_EQ(scaler.speed, 1.25f) << "the second run goes on from the speed reached";
    EXPECT_EQ(card->localScale(), (Vector3{1.625f, 1, 1}));
    EXPECT_TRUE(scaler.isScaling());
}

TEST_F(ScaleObjectTest, AlreadyAtTheTargetCompletesOnTheFirstUpdateWithoutAccelerating) {
    ScaleObject scaler(*card, {2, 2, 2}, {2, 2, 2}, 1.0f, 5.0f);
    Watch(scaler);
    scaler.Start();

    scaler.Update(1.0f);

    EXPECT_EQ(completions, 1);
    // Arrival is tested before the acceleration is applied; the other order would leave the speed
    // at 6.
    EXPECT_FLOAT_EQ(scaler.speed, 1.0f);
}

TEST_F(ScaleObjectTest, IsCompletedOnExactArrivalOrPastTheTargetOnlyWhenAllAxesAgree) {
    struct Case {
        const char* name = nullptr;
        Vector3 from;
        Vector3 to;
        Vector3 current;
        bool completed = false;
    };
    // Beyond exact arrival, the change counts as done only if all axes are at or above the target
    // while growing, or all at or below it while shrinking. An axis that does not change fits
    // either way. The mixed change at (2, 0, 1) has x above and y below, so neither holds.
    const Case cases[] = {
        {"growing, exact", {0, 0, 0}, {1, 1, 1}, {1, 1, 1}, true},
        {"growing, past on every axis", {0, 0, 0}, {1, 1, 1}, {1.5f, 1, 2}, true},
        {"growing, halfway", {0, 0, 0}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}, false},
        {"growing, short on one axis", {0, 0, 0}, {1, 1, 1}, {1.5f, 0.9f, 2}, false},
        {"growing on one axis only", {1, 1, 1}, {2, 1, 1}, {2.5f, 1, 1}, true},
        {"shrinking, past on every axis", {2, 2, 2}, {1, 1, 1}, {0.5f, 1, 0}, true},
        {"shrinking, halfway", {2, 2, 2}, {1, 1, 1}, {1.5f, 1.5f, 1.5f}, false},
        {"shrinking, short on one axis", {2, 2, 2}, {1, 1, 1}, {0.5f, 1.1f, 0}, false},
        {"mixed, exact", {0, 2, 1}, {1, 1, 1}, {1, 1, 1}, true},
        {"mixed, past on each axis its own way", {0, 2, 1}, {1, 1, 1}, {2, 0, 1}, false},
        {"mixed, halfway", {0, 2, 1}, {1, 1, 1}, {0.5f, 1.5f, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScaleObject scaler(*card, c.from, c.to, 1.0f, 0.0f);
        // Start is not called: IsCompleted compares the card's present scale with the two ends,
        // whether or not a run is going on.
        card->SetLocalScale(c.current);
        EXPECT_EQ(scaler.IsCompleted(), c.completed);
    }
}

TEST_F(ScaleObjectTest, ScaleMovedPastTheTargetFromOutsideCompletesOnlyWhenAllAxesAgree) {
    struct Case {
        const char* name = nullptr;
        Vector3 from;
        bool completesAtOnce = false;
    };
    // Pushed to (3, 3, 3), far past a target of (2, 2, 2) for a growing change.
    for (const Case& c : {Case{"growing", {1, 1, 1}, true}, Case{"mixed", {1, 3, 1}, false}}) {
        SCOPED_TRACE(c.name);
        completions = 0;
        // The speed is low so that one Update covers only 0.1 of the roughly 1.73 between (3, 3,
        // 3) and the target. The mixed case therefore cannot complete by arriving.
        ScaleObject scaler(*card, c.from, {2, 2, 2}, 0.1f, 0.0f);
        Watch(scaler);
        scaler.Start();
        // Set after Start, which would otherwise overwrite it with fromScale.
        card->SetLocalScale({3, 3, 3});

        scaler.Update(1.0f);

        EXPECT_EQ(completions, c.completesAtOnce ? 1 : 0);
        // In the mixed case y shrinks from 3 to 2, so a y of 3 has not reached its target although
        // x and z are past theirs. The scaler goes on towards the target.
        EXPECT_EQ(scaler.isScaling(), !c.completesAtOnce);
    }
}

TEST_F(ScaleObjectTest, MixedChangeCompletesOnArrival) {
    ScaleObject scaler(*card, {0, 2, 1}, {1, 1, 1}, 1.0f, 0.0f);
    Watch(scaler);
    scaler.Start();

    int steps = 0;
    while (scaler.isScaling() && steps < 10) {
        // The steps run along the straight line to the target: 0.5, then 1.0, then the remaining
        // 0.41.
        scaler.Update(0.5f);
        ++steps;
    }

    EXPECT_EQ(steps, 3) << "a distance of 1.41 at 0.5 per step";
    EXPECT_EQ(card->localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(completions, 1);
}

TEST_F(ScaleObjectTest, AbortStopsWithoutTheCallback) {
    ScaleObject scaler(*card, {1, 1, 1}, {2, 2, 2}, 0.1f, 0.0f);
    Watch(scaler);
    scaler.Start();
    scaler.Update(1.0f);
    // The scale reached is read back rather than written as a literal, because a step of 0.1 along
    // the diagonal gives rounded components.
    const Vector3 reached = card->localScale();

    scaler.Abort();
    scaler.Update(1.0f);

    EXPECT_FALSE(scaler.isScaling());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(card->localScale(), reached);
}

TEST_F(ScaleObjectTest, DestroyedTargetStopsTheScalingQuietly) {
    ScaleObject scaler(*card, {1, 1, 1}, {2, 2, 2}, 0.1f, 0.0f);
    Watch(scaler);
    scaler.Start();

    // The fixture's card pointer dangles after this line and must not be used for the rest of the
    // test.
    engine::Object::DestroyImmediate(&card->gameObject());
    scaler.Update(1.0f);

    EXPECT_FALSE(scaler.isScaling());
    EXPECT_EQ(completions, 0);
    // With no target left there is no scale to compare, and the answer is false rather than a
    // completion.
    EXPECT_FALSE(scaler.IsCompleted());
}

}  // namespace
}  // namespace tarnwick
