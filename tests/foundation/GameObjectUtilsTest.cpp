// Placing, parenting and clearing scene objects: creation under a parent or at the root,
// reparenting that keeps the world placement except for the local values asked for, deferred
// and immediate destruction of children, the flip test and turning toward a direction.

#include "foundation/GameObjectUtils.h"
#include "foundation/VectorAssertions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarnwick {
namespace {

using engine::Quaternion;
using engine::Vector3;
using testing::RotationNear;
using testing::VectorNear;

class GameObjectUtilsTest : public testing::EngineFixture {
protected:
    // The helper is a singleton shared by the tests; what they change is the scene objects passed
    // to it.
    GameObjectUtils& utils = GameObjectUtils::instance();
};

TEST_F(GameObjectUtilsTest, SettersUseDegreesAndResetRestoresTheIdentityPlacement) {
    engine::Transform& card = scenes().CreateGameObject("Card").transform();
    utils.SetLocalPosition(card, 1, 2, 3);
    utils.SetLocalRotation(card, 0, 90, 0);
    utils.SetLocalScale(card, 2, 3, 4);
    EXPECT_EQ(card.localPosition(), (Vector3{1, 2, 3}));
    // A turn of 90 degrees about y takes forward (0, 0, 1) to (1, 0, 0); the same number read as
    // radians would point elsewhere. The comparison allows for rounding in the rotation.
    EXPECT_TRUE(VectorNear(card.localRotation() * Vector3::Forward(), {1, 0, 0}));
    EXPECT_EQ(card.localScale(), (Vector3{2, 3, 4}));

    utils.ResetTransform(card);

    // After the reset the values are compared exactly, with no tolerance.
    EXPECT_EQ(card.localPosition(), Vector3::Zero());
    EXPECT_EQ(card.localRotation(), Quaternion::Identity());
    EXPECT_EQ(card.localScale(), Vector3::One());
}

TEST_F(GameObjectUtilsTest, CreateGameObjectMakesARootOrALastChildWithAResetTransform) {
    // A null parent makes the object a root of the active scene.
    engine::GameObject& root = utils.CreateGameObject("Menu", nullptr);
    EXPECT_EQ(root.name(), "Menu");
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(root.scene(), scenes().GetActiveScene());

    // Gives the menu a child beforehand, so index 1 proves that the new entry is appended last.
    root.CreateChild("Existing");
    // The parent's scale tells a local reset from a world one: the entry must have local scale 1,
    // although that makes it twice as large in the world.
    root.transform().SetLocalScale({2, 2, 2});
    engine::GameObject& child = utils.CreateGameObject("Entry", &root.transform());

    EXPECT_EQ(child.parent(), &root);
    EXPECT_EQ(child.GetSiblingIndex(), 1u);
    EXPECT_EQ(child.transform().localPosition(), Vector3::Zero());
    EXPECT_EQ(child.transform().localRotation(), Quaternion::Identity());
    EXPECT_EQ(child.transform().localScale(), Vector3::One());
}

TEST_F(GameObjectUtilsTest, AttachKeepsTheWorldPlacementExceptTheLocalValuesItIsAskedToRetain) {
    // True keeps the local value as it was before attaching; false keeps the world value and lets
    // the local one be recomputed.
    struct Flags {
        bool position;
        bool rotation;
        bool scale;
    };
    // The entry starts as a root, where local and world values are the same, so these constants
    // serve as the expected result for either kind.
    const Vector3 position{1, 2, 3};
    const Quaternion rotation = Quaternion::Euler(0, 30, 0);
    const Vector3 scale{2, 2, 2};
    for (const Flags f :
         {Flags{false, false, false}, Flags{true, false, false}, Flags{false, true, false},
          Flags{false, false, true}, Flags{true, true, true}}) {
        SCOPED_TRACE(::testing::Message() << "retain position " << f.position << ", rotation "
                                          << f.rotation << ", scale " << f.scale);
        engine::Transform& menu = scenes().CreateGameObject("Menu").transform();
        // Position, rotation and scale of the menu all differ from the identity, so local and
        // world values of the entry come apart once it is attached.
        menu.SetLocalPosition({10, 0, 0});
        menu.SetLocalRotation(Quaternion::Euler(0, 90, 0));
        menu.SetLocalScale({4, 4, 4});
        engine::Transform& entry = scenes().CreateGameObject("Entry").transform();
        entry.SetLocalPosition(position);
        entry.SetLocalRotation(rotation);
        entry.SetLocalScale(scale);

        utils.AttachGameObjectToParent(entry, &menu, f.position, f.rotation, f.scale);

        EXPECT_EQ(entry.parent(), &menu);
        // With the flag off, world (1, 2, 3) stays and the local position becomes (-0.75, 0.5,
        // -2.25): the offset from the menu (-9, 2, 3), turned back by 90 degrees and divided by 4.
        EXPECT_TRUE(VectorNear(f.position ? entry.localPosition() : entry.position(), position));
        EXPECT_TRUE(RotationNear(f.rotation ? entry.localRotation() : entry.rotation(), rotation));
        // The menu's scale is uniform, so the world scale stays exact under rotation: 2 in the
        // world means 0.5 locally under a parent scaled by 4.
        EXPECT_TRUE(VectorNear(f.scale ? entry.localScale() : entry.lossyScale(), scale));
        if (!f.position) {
            // Shows that the local position was really recomputed and not carried over together
            // with the new parent.
            EXPECT_FALSE(VectorNear(entry.localPosition(), position)) << "the world one was kept";
        }
    }
}

TEST_F(GameObjectUtilsTest, DetachMakesARootKeepingTheWorldPlacement) {
    engine::Transform& menu = scenes().CreateGameObject("Menu").transform();
    menu.SetLocalPosition({10, 0, 0});
    menu.SetLocalScale({2, 2, 2});
    engine::Transform& entry = menu.gameObject().CreateChild("Entry").transform();
    entry.SetLocalPosition({1, 1, 1});

    utils.DetachGameObjectFromParent(entry);

    EXPECT_EQ(entry.parent(), nullptr);
    EXPECT_EQ(entry.gameObject().scene(), menu.gameObject().scene());
    // World position before detaching: 10 + 2 * 1 = 12 in x and 2 * 1 = 2 in y and z. As a root
    // the entry takes this as its local position, and its local scale grows from 1 to 2 to look
    // the same.
    EXPECT_TRUE(VectorNear(entry.position(), {12, 2, 2}));
    EXPECT_TRUE(VectorNear(entry.localScale(), {2, 2, 2}));
}

// Builds a list with three children, each having a child of its own, so the tests can check that
// whole subtrees go and not just the first level.
class DestroyChildrenTest : public GameObjectUtilsTest {
protected:
    void SetUp() override {
        GameObjectUtilsTest::SetUp();
        list = &scenes().CreateGameObject("List").transform();
        for (const char* name : {"A", "B", "C"}) {
            engine::GameObject& child = list->gameObject().CreateChild(name);
            // A Ref turns false once its object is destroyed. A raw pointer could not be asked
            // that after the destruction.
            children.emplace_back(&child);
            grandchildren.emplace_back(&child.CreateChild("Label"));
        }
    }

    // Goes through both vectors by pointer, without copying them, and stops at the first object
    // still alive.
    bool AnyAlive() const {
        for (const auto* refs : {&children, &grandchildren}) {
            for (const auto& ref : *refs) {
                if (ref) {
                    return true;
                }
            }
        }
        return false;
    }

    // Stays valid throughout, as the tests destroy the children of the list and not the list
    // itself.
    engine::Transform* list = nullptr;
    std::vector<engine::Ref<engine::GameObject>> children;
    std::vector<engine::Ref<engine::GameObject>> grandchildren;
};

TEST_F(DestroyChildrenTest, DestroyAllChildrenWaitsForTheEndOfTheFrame) {
    utils.DestroyAllChildren(*list);

    // The children are merely marked at this point: they still count and can still be reached
    // until the frame ends.
    EXPECT_EQ(list->childCount(), 3u);
    EXPECT_TRUE(children[2]) << "still there until the frame ends";
    // Pending destruction is carried out at the end of the frame, so one frame is enough.
    RunFrames(1);
    EXPECT_EQ(list->childCount(), 0u);
    EXPECT_FALSE(AnyAlive());
    EXPECT_NE(scenes().FindGameObject("List"), nullptr) << "the parent stays";
}

TEST_F(DestroyChildrenTest, DestroyAllChildrenImmediateDestroysEveryChildAtOnce) {
    utils.DestroyAllChildrenImmediate(*list);

    // No frame has run. The count of 0 also shows that no child was skipped while the child list
    // shrank during the loop.
    EXPECT_EQ(list->childCount(), 0u);
    EXPECT_FALSE(AnyAlive());
    EXPECT_NE(scenes().FindGameObject("List"), nullptr) << "the parent stays";
}

TEST_F(GameObjectUtilsTest, FlippedMeansALocalScaleZOfExactlyMinusOne) {
    struct Case {
        Vector3 scale;
        bool flipped = false;
    };
    engine::Transform& card = scenes().CreateGameObject("Card").transform();
    // Only z decides: x and y may have any size or sign, as {3, -2, -1} and {-1, 1, 1} show. The
    // comparison is exact, so neither -2 nor -0.999 counts as flipped.
    for (const Case& c :
         {Case{{1, 1, -1}, true}, Case{{3, -2, -1}, true}, Case{{1, 1, 1}, false},
          Case{{1, 1, -2}, false}, Case{{1, 1, -0.999f}, false}, Case{{-1, 1, 1}, false}}) {
        card.SetLocalScale(c.scale);
        EXPECT_EQ(utils.IsTransformFlipped(card), c.flipped)
            << c.scale.x << ", " << c.scale.y << ", " << c.scale.z;
    }
}

TEST_F(GameObjectUtilsTest, RotateToDirectionTurnsAboutTheObjectsOwnUpAxisTowardTheTarget) {
    struct Case {
        const char* name = nullptr;
        Vector3 from;
        Vector3 to;
    };
    // The sign of y in the cross product from x to gives the sense of the turn: (0, 0, 1) x (1, 0,
    // 0) has y = 1, the reverse -1, and the small turn -0.6. For half a turn and for no turn the
    // product is zero and gives no axis, so both need a result of their own.
    const Case cases[] = {
        {"cross y > 0: about the up axis", {0, 0, 1}, {1, 0, 0}},
        {"cross y < 0: about the down axis", {1, 0, 0}, {0, 0, 1}},
        {"a small turn with cross y < 0", {0, 0, 1}, {-0.6f, 0, 0.8f}},
        {"half a turn (cross y = 0)", {1, 0, 0}, {-1, 0, 0}},
        {"no turn", {0, 0, 1}, {0, 0, 1}},
    };
    // Tilted, so that the object's own up axis is not the world's.
    const Quaternion tilt = Quaternion::Euler(40, 0, 25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& arrow = scenes().CreateGameObject("Arrow");
        // The arrow is a root, so this local rotation is also its world rotation before the turn.
        arrow.transform().SetLocalRotation(tilt);

        utils.RotateToDirection(arrow, c.from, c.to);

        // The turn maps `from` onto `to` in the object's own frame and keeps its up axis.
        EXPECT_TRUE(VectorNear(arrow.transform().rotation() * c.from, tilt * c.to));
        // A turn about the world's up axis would swing the arrow's tilted up axis around and fail
        // here.
        EXPECT_TRUE(VectorNear(arrow.transform().up(), tilt * Vector3::Up()));
    }
}

}  // namespace
}  // namespace tarnwick
