// Stepwise moves: arrival reported in the step that arrives, exact in local space and within
// MathUtils::EPSILON in world space, completion radius, abort, a start without destination and a
// target destroyed mid-move.

#include "foundation/MathUtils.h"
#include "foundation/MoveObject.h"
#include "foundation/VectorAssertions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/LogCapture.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tarnwick {
namespace {

using engine::Vector3;
using testing::VectorNear;

// Adds to the engine fixture the two values that the completion callback writes. Tests that loop
// over cases set completions back to 0 for each case, while stoppedWhenTold keeps a failure from
// an earlier case.
class MoveObjectTest : public testing::EngineFixture {
protected:
    engine::Transform& Make(const char* name, Vector3 localPosition,
                            engine::Transform* parent = nullptr) {
        engine::GameObject& object = parent != nullptr ? parent->gameObject().CreateChild(name)
                                                       : scenes().CreateGameObject(name);
        // The position is relative to the parent if there is one. Without a parent it equals the
        // world position, which lets the tests of world mode read localPosition() as well.
        object.transform().SetLocalPosition(localPosition);
        return object.transform();
    }

    // Counts completions, checking that the mover already reads as stopped when told.
    void Watch(MoveObject& mover) {
        // The callback holds references to the fixture and the mover, so both have to outlive the
        // move. The tests keep the mover in the same scope as its updates.
        mover.SetOnCompleted([this, &mover] {
            ++completions;
            // One bad call makes the flag false for good. It also stays true if the callback never
            // comes, so it means something only together with the completions count.
            stoppedWhenTold = stoppedWhenTold && !mover.isMoving();
        });
    }

    // Steps until the mover stops (at most `limit` steps); the number of steps taken.
    static int StepsToArrive(MoveObject& mover, float deltaTime, int limit = 100) {
        int steps = 0;
        // The limit keeps a mover that fails to arrive from hanging the test; the caller then gets
        // 100 instead of the expected count.
        while (mover.isMoving() && steps < limit) {
            mover.Update(deltaTime);
            ++steps;
        }
        return steps;
    }

    int completions = 0;
    bool stoppedWhenTold = true;
};

TEST_F(MoveObjectTest, LocalModeCompletesInTheStepThatLandsExactlyOnTheDestination) {
    struct Case {
        const char* name;
        Vector3 destination;
        float speed;
        std::vector<bool> movingAfterStep;
    };
    // The first case covers a distance of 5 (3-4-5 triangle) in steps of 2, 2 and 1, so it still
    // moves after two steps and has stopped after the third. The second has 0.0005 left after one
    // step, which world mode would accept as arrived; local mode needs a second step.
    const Case cases[] = {
        {"5 units at 2 per step land on the third step",
         {3, 4, 0},
         2.0f,
         {true, true, false, false}},
        {"0.0005 short after the first step is not there yet",
         {1.0005f, 0, 0},
         1.0f,
         {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completions = 0;
        // The parent's offset must not matter: local mode moves the local position.
        engine::Transform& parent = Make("Parent", {100, 0, 0});
        engine::Transform& card = Make("Card", {0, 0, 0}, &parent);
        MoveObject mover(card, c.destination, c.speed, true);
        Watch(mover);
        mover.Start();

        std::vector<bool> movingAfterStep;
        // Both cases include at least one update after the arrival. The count of exactly one
        // completion below thus also shows that a stopped mover does not report again.
        for (std::size_t step = 0; step < c.movingAfterStep.size(); ++step) {
            mover.Update(1.0f);
            movingAfterStep.push_back(mover.isMoving());
        }

        EXPECT_EQ(movingAfterStep, c.movingAfterStep);
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(stoppedWhenTold);
        // Compared exactly, since local mode puts the destination itself into the local position.
        // The world position below is derived through the parent and is compared with a tolerance.
        EXPECT_EQ(card.localPosition(), c.destination);
        EXPECT_TRUE(VectorNear(card.position(), c.destination + Vector3{100, 0, 0}));
    }
}

TEST_F(MoveObjectTest, StartedAtTheDestinationCompletesOnTheFirstUpdateWithoutMoving) {
    struct Case {
        const char* name = nullptr;
        bool isLocal = false;
        Vector3 start;
        Vector3 end;
    };
    const Vector3 destination{1, 2, 3};
    // World mode takes a start within EPSILON as arrived; local mode takes only an exact one and
    // otherwise steps onto the destination.
    const Case cases[] = {
        {"local, exact", true, destination, destination},
        {"world, exact", false, destination, destination},
        {"world, within EPSILON", false, {1.0005f, 2, 3}, {1.0005f, 2, 3}},
        {"local, within EPSILON", true, {1.0005f, 2, 3}, destination},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completions = 0;
        engine::Transform& card = Make("Card", c.start);
        MoveObject mover(card, destination, 10.0f, c.isLocal);
        Watch(mover);
        // Start alone does not complete the move, even at the destination; the callback comes from
        // the Update that follows.
        mover.Start();

        mover.Update(1.0f);

        EXPECT_FALSE(mover.isMoving());
        EXPECT_EQ(completions, 1);
        // Tells the modes apart: from x = 1.0005 world mode finishes and leaves the card there,
        // while local mode puts it on x = 1.
        EXPECT_EQ(card.localPosition(), c.end);
    }
}

TEST_F(MoveObjectTest, WorldModeCompletesWithinEpsilonUnderAMovedRotatedAndScaledParent) {
    engine::Transform& parent = Make("Parent", {7.3f, -2.1f, 4.9f});
    // Rotation with uneven scale makes the stored local position a rounded conversion of the world
    // one. Reading the world position back need not give the destination exactly, which is why
    // arrival is judged by EPSILON here.
    parent.SetLocalEulerAngles({17, 33, 71});
    parent.SetLocalScale({1.7f, 0.3f, 2.9f});
    engine::Transform& card = Make("Card", {0.37f, 1.13f, -0.71f}, &parent);
    const Vector3 destination{-3.3f, 8.1f, 2.7f};
    MoveObject mover(card, destination, 1.0f, false);
    Watch(mover);
    mover.Start();

    // The move must stop in exactly the first step whose read-back position is within EPSILON.
    int steps = 0;
    while (mover.isMoving() && steps < 100) {
        mover.Update(1.0f);
        ++steps;
        const float remaining = Vector3::Distance(card.position(), destination);
        // Checked in both directions on each step: stopping too early fails, and so does moving on
        // once the card is close enough.
        EXPECT_EQ(mover.isMoving(), remaining > MathUtils::EPSILON) << "step " << steps;
    }

    EXPECT_FALSE(mover.isMoving());
    // 13.09 units at 1 per step; the last step reads back about 2e-6 off the destination.
    EXPECT_EQ(steps, 14);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(stoppedWhenTold);
    EXPECT_LE(Vector3::Distance(card.position(), destination), MathUtils::EPSILON);
}

TEST_F(MoveObjectTest, CompletionRadiusEndsTheMoveShortOfTheDestinationInBothModes) {
    for (const bool isLocal : {true, false}) {
        SCOPED_TRACE(isLocal ? "local" : "world");
        completions = 0;
        engine::Transform& card = Make("Card", {0, 0, 0});
        // The second number is the completion radius, the first the speed. The distance left goes
        // 7, 4, 1, and 1 is the first value inside the radius of 2.
        MoveObject mover(card, Vector3{10, 0, 0}, 3.0f, 2.0f, isLocal);
        Watch(mover);
        mover.Start();

        EXPECT_EQ(StepsToArrive(mover, 1.0f), 3) << "9 units moved leave 1, inside the radius 2";
        EXPECT_EQ(completions, 1);
        // The card stays where the last step put it; ending within the radius does not pull it on
        // to x = 10.
        EXPECT_TRUE(VectorNear(card.localPosition(), {9, 0, 0}));
    }
}

TEST_F(MoveObjectTest, DestinationGivenLaterAndStepScaledByDeltaTime) {
    engine::Transform& card = Make("Card", {0, 0, 0});
    // This constructor takes speed and mode only, so the destination is empty until SetDestination
    // and has to be given before Start.
    MoveObject mover(card, 4.0f, true);
    EXPECT_FALSE(mover.destinationPosition().has_value());
    mover.SetDestination(Vector3{0, 10, 0});
    mover.Start();

    mover.Update(0.5f);

    EXPECT_TRUE(mover.isMoving());
    // Speed 4 times 0.5 seconds is a step of 2 along y, leaving 8 of the 10 units.
    EXPECT_EQ(card.localPosition(), (Vector3{0, 2, 0}));
}

TEST_F(MoveObjectTest, AbortStopsWithoutTheCallbackAndLaterUpdatesDoNothing) {
    engine::Transform& card = Make("Card", {0, 0, 0});
    MoveObject mover(card, Vector3{10, 0, 0}, 1.0f, true);
    Watch(mover);
    mover.Update(1.0f);
    EXPECT_EQ(card.localPosition(), (Vector3{0, 0, 0})) << "nothing moves before Start";
    mover.Start();
    mover.Update(1.0f);

    mover.Abort();
    mover.Update(1.0f);

    EXPECT_FALSE(mover.isMoving());
    EXPECT_EQ(completions, 0);
    // Of the three updates only the one between Start and Abort moved the card, by 1 unit.
    EXPECT_EQ(card.localPosition(), (Vector3{1, 0, 0}));
}

TEST_F(MoveObjectTest, WithoutADestinationItWarnsAndStaysStill) {
    // Created before the mover is started so that it is already capturing when the warnings are
    // logged; it serves both halves of the test.
    engine::LogCapture log;
    engine::Transform& card = Make("Card", {0, 0, 0});
    // The numbers are speed 1 and completion radius 0.5; no destination is passed.
    MoveObject mover(card, 1.0f, 0.5f, true);
    Watch(mover);

    mover.Start();
    mover.Update(1.0f);

    EXPECT_FALSE(mover.isMoving());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(card.localPosition(), (Vector3{0, 0, 0}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "without a destination"));

    mover.SetDestination(Vector3{5, 0, 0});
    // The refused start leaves the mover usable: with a destination set, the same object can be
    // started normally.
    mover.Start();
    mover.Update(1.0f);
    // Taken away while the move is running. The next Update notices it, logs the second warning
    // and stops without the callback, so the card keeps the 1 unit it has moved.
    mover.SetDestination(std::nullopt);
    mover.Update(1.0f);

    EXPECT_FALSE(mover.isMoving()) << "a destination taken away stops the move";
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(card.localPosition(), (Vector3{1, 0, 0}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "lost its destination"));
}

TEST_F(MoveObjectTest, DestroyedTargetStopsTheMoveQuietly) {
    engine::Transform& card = Make("Card", {0, 0, 0});
    MoveObject mover(card, Vector3{10, 0, 0}, 1.0f, false);
    Watch(mover);
    mover.Start();
    mover.Update(1.0f);

    // This destroys the transform along with its object, so card is a dangling reference from here
    // on and only the mover may be asked about the outcome.
    engine::Object::DestroyImmediate(&card.gameObject());
    mover.Update(1.0f);

    EXPECT_FALSE(mover.isMoving());
    EXPECT_EQ(completions, 0);
    // The mover's handle to its target reads as empty after the destruction, which is how an
    // Update can tell that there is nothing left to move.
    EXPECT_FALSE(mover.targetTransform);
}

}  // namespace
}  // namespace tarnwick
