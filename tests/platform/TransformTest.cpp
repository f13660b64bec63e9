// Placement through the hierarchy: world values derived from parents, reparenting that keeps the
// world or the local placement, and finding objects by name and path.

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace tarnwick::engine {
namespace {

// Checks how local placement turns into world placement and back, how reparenting treats both, and
// how objects are looked up. ExpectNear compares vectors component by component within 1e-4, since
// rotations leave rounding errors. The fixture's turned and scaled parent makes a wrong order of
// scaling, rotating and moving show up as a wrong position.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public testing::EngineFixture {
protected:
    // A parent at (10, 0, 0), turned 90° about z and scaled by 2, with a child at local (1, 0, 0).
    void SetUp() override {
        EngineFixture::SetUp();
        parent = &scenes().CreateGameObject("Parent");
        parent->transform().SetLocalPosition({10, 0, 0});
        parent->transform().SetLocalEulerAngles({0, 0, 90});
        parent->transform().SetLocalScale({2, 2, 2});
        child = &parent->CreateChild("Child");
        child->transform().SetLocalPosition({1, 0, 0});
    }
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
};

TEST_F(TransformTest, WorldPlacementComposesTheParentChain) {
    // The local (1, 0, 0) is scaled to (2, 0, 0), turned 90° to (0, 2, 0) and moved by the
    // parent's (10, 0, 0), giving (10, 2, 0).
    ExpectNear(child->transform().position(), {10, 2, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});
    ExpectNear(child->transform().rotation().EulerAngles(), {0, 0, 90});

    parent->transform().SetLocalPosition({0, 5, 0});
    ExpectNear(child->transform().position(), {0, 7, 0});  // a moved parent moves its children
}

TEST_F(TransformTest, SettingTheWorldPositionSolvesForTheLocalOne) {
    // The steps run backwards: (10, 6, 0) less the parent's position is (0, 6, 0), turned back it
    // is (6, 0, 0), and halved it is (3, 0, 0).
    child->transform().SetPosition({10, 6, 0});
    ExpectNear(child->transform().localPosition(), {3, 0, 0});
    ExpectNear(child->transform().InverseTransformPoint(child->transform().position()), {0, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldOrLocalPlacementAsAsked) {
    GameObject& other = scenes().CreateGameObject("Other");
    other.transform().SetLocalPosition({-4, 0, 0});

    // Other is neither turned nor scaled, so the child must take over the old parent's scale and
    // rotation itself, and its local x becomes 10 - (-4) = 14. The second call keeps that local
    // (14, 2, 0) and lets the world placement change.
    child->SetParent(&other, true);
    ExpectNear(child->transform().position(), {10, 2, 0});
    ExpectNear(child->transform().localScale(), {2, 2, 2});
    ExpectNear(child->transform().localEulerAngles(), {0, 0, 90});

    child->SetParent(parent, false);
    ExpectNear(child->transform().localPosition(), {14, 2, 0});
    EXPECT_EQ(child->parent(), parent);
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
    // Accepting this would close a loop in the hierarchy, so both links must stay as they were.
    parent->SetParent(child);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(child->parent(), parent);
}

TEST_F(TransformTest, FindsByNameAndPathAndKeepsSiblingOrder) {
    GameObject& a = child->CreateChild("A");
    GameObject& b = child->CreateChild("B");
    a.CreateChild("Leaf");

    EXPECT_EQ(parent->Find("Child/A/Leaf"), a.Find("Leaf"));
    EXPECT_EQ(parent->transform().Find("Child/B"), &b.transform());
    EXPECT_EQ(parent->Find("Child/Missing"), nullptr);
    EXPECT_EQ(scenes().FindGameObject("Parent/Child/A/Leaf")->Path(), "Parent/Child/A/Leaf");
    EXPECT_EQ(scenes().FindGameObject("B"), &b);

    b.transform().SetAsFirstSibling();
    EXPECT_EQ(&child->GetChild(0), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 1u);
    b.SetActive(false);
    EXPECT_EQ(scenes().FindGameObject("B"), nullptr) << "search by name finds active objects only";
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    const Vector3 angles[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {10, 20, 30}, {350, 200, 5}};
    for (const Vector3& degrees : angles) {
        const Quaternion q = Quaternion::Euler(degrees);
        const Quaternion back = Quaternion::Euler(q.EulerAngles());
        // Different angles can describe the same rotation, so the test compares a turned vector
        // and not the angles. Its three components differ and none is zero, so a turn about each
        // axis moves it.
        const Vector3 probe{0.3f, -0.7f, 0.2f};
        ExpectNear(back * probe, q * probe);
    }
}

}  // namespace
}  // namespace tarnwick::engine
