// Clips: curve evaluation for every interpolation inside and outside the keys, loading by resource
// path with the cache and its release, and sampling onto an object and its children.

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationClipReader.h"
#include "platform/animation/AnimationFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/Resources.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tarnwick::engine {
namespace {

struct CurveCase {
    CurveInterpolation interpolation;
    float time;
    float expected;
};

TEST(AnimationCurveTest, EachInterpolationHoldsOutsideTheKeysAndShapesTheSegmentsBetween) {
    // Keys (0, 0), (1, 10), (2, 4): a rise then a fall, so both segment directions are covered.
    const std::vector<CurveCase> cases = {
        {CurveInterpolation::Linear, -1.0f, 0.0f},
        {CurveInterpolation::Linear, 0.0f, 0.0f},
        {CurveInterpolation::Linear, 0.5f, 5.0f},
        {CurveInterpolation::Linear, 1.0f, 10.0f},
        {CurveInterpolation::Linear, 1.5f, 7.0f},
        {CurveInterpolation::Linear, 2.0f, 4.0f},
        {CurveInterpolation::Linear, 9.0f, 4.0f},
        {CurveInterpolation::EaseIn, 0.5f, 2.5f},
        {CurveInterpolation::EaseIn, 1.5f, 8.5f},
        {CurveInterpolation::EaseOut, 0.5f, 7.5f},
        {CurveInterpolation::EaseOut, 1.5f, 5.5f},
        {CurveInterpolation::EaseInOut, 0.25f, 1.5625f},
        {CurveInterpolation::EaseInOut, 0.5f, 5.0f},
        {CurveInterpolation::EaseInOut, 1.75f, 4.9375f},
        {CurveInterpolation::EaseInOut, -3.0f, 0.0f},
        {CurveInterpolation::EaseInOut, 3.0f, 4.0f},
        {CurveInterpolation::Step, 0.0f, 0.0f},
        {CurveInterpolation::Step, 0.99f, 0.0f},
        {CurveInterpolation::Step, 1.0f, 10.0f},
        {CurveInterpolation::Step, 1.5f, 10.0f},
        {CurveInterpolation::Step, 2.0f, 4.0f},
        {CurveInterpolation::Step, 5.0f, 4.0f},
    };
    for (const auto& c : cases) {
        AnimationCurve curve{{{0, 0}, {1, 10}, {2, 4}}, c.interpolation};
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-4f)
            << "interpolation " << static_cast<int>(c.interpolation) << " at " << c.time;
    }
    // With no key to hold, evaluation falls back to 0.
    EXPECT_EQ(AnimationCurve{}.Evaluate(1.0f), 0.0f) << "a curve without keys";
    // One key has no segment, so its value applies both before and after its time.
    const AnimationCurve single{{{0.5f, 3.0f}}, CurveInterpolation::Linear};
    EXPECT_EQ(single.Evaluate(0.0f), 3.0f);
    EXPECT_EQ(single.Evaluate(2.0f), 3.0f);
}

class AnimationClipTest : public testing::AnimationFixture {};

TEST_F(AnimationClipTest, LoadsByResourcePathOnceAndIsFreedWhenUnused) {
    // The file must exist before Load, which looks it up below the fixture's data folder. Resource
    // paths leave out the ".xml".
    Write(
        "animations/Fade.xml",
        R"(<animation><curve property="alpha"><key time="0" value="0"/><key time="1" value="1"/></curve></animation>)");
    auto clip = AnimationClip::Load("animations/Fade");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->path(), "animations/Fade");
    // Compares the pointers, so it passes only if both loads return the same object and not merely
    // equal clips.
    EXPECT_EQ(AnimationClip::Load("animations/Fade"), clip) << "served from the cache";
    // A file that does not exist gives null, whereas a file that exists but does not parse throws,
    // as the end of this test shows.
    EXPECT_EQ(AnimationClip::Load("animations/Missing"), nullptr);

    // A weak pointer observes the clip without keeping it alive, so it expires exactly when the
    // last owner lets go.
    std::weak_ptr<const AnimationClip> watch = clip;
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(watch.expired()) << "still held here";
    clip.reset();
    // After the reset no reference is left in this test, so the unload can free the clip. The
    // check is for at least 1 because other unused assets may be counted as well.
    EXPECT_GE(Resources::UnloadUnusedAssets(), 1);
    EXPECT_TRUE(watch.expired()) << "released once nothing holds it";

    Write("animations/Broken.xml",
          "<animation>\n  <curve property=\"size\"><key time=\"0\" value=\"1\"/></curve>\n"
          "</animation>");
    try {
        AnimationClip::Load("animations/Broken");
        ADD_FAILURE() << "a clip that does not parse loads";
    } catch (const LoadError& error) {
        // Compares the whole text, which fixes the "file:line: message" form. The bad property
        // stands on the second line of the file.
        EXPECT_EQ(error.diagnostics().front().ToString(),
                  "animations/Broken.xml:2: unknown property 'size'");
    }
}

TEST_F(AnimationClipTest, SamplingSetsEachPropertyOnTheObjectOrTheChildItsPathNames) {
    const auto clip = ReadAnimationClip(R"(<animation>
  <curve property="position.x"><key time="0" value="0"/><key time="1" value="10"/></curve>
  <curve property="rotation.z"><key time="0" value="0"/><key time="1" value="90"/></curve>
  <curve path="Body" property="scale"><key time="0" value="1,1,1"/><key time="1" value="2,3,1"/></curve>
  <curve path="Body/Face" property="color.g"><key time="0" value="1"/><key time="1" value="0"/></curve>
  <curve path="Body/Face" property="alpha"><key time="0" value="1"/><key time="1" value="0.5"/></curve>
  <curve path="Badge" property="active" interpolation="Step"><key time="0" value="0"/><key time="0.5" value="1"/></curve>
  <curve path="Nowhere" property="alpha"><key time="0" value="0"/></curve>
</animation>)",
                                        "animations/Pose.xml");
    GameObject& root = SceneManager::Instance().CreateGameObject("Card");
    // Y and z start at values other than zero, so a sample that wrote the whole position and not
    // just x would be noticed.
    root.transform().SetLocalPosition({0, 7, 3});
    GameObject& body = root.CreateChild("Body");
    Image& face = body.CreateChild("Face").AddComponent<Image>();
    // Red and blue get values of their own for the same reason: the clip animates only green and
    // alpha.
    face.SetColor({0.2f, 1.0f, 0.4f, 1.0f});
    GameObject& badge = root.CreateChild("Badge");
    // Starts inactive, so the later switch to active must come from the clip, and the path lookup
    // has to find an inactive child.
    badge.SetActive(false);

    // A quarter of the way through: x is 10 * 0.25 = 2.5, the rotation 90 * 0.25 = 22.5, scale y 1
    // + 2 * 0.25 = 1.5 and alpha 1 - 0.5 * 0.25 = 0.875. The badge's Step key at 0.5 is not
    // reached yet.
    clip->SampleAt(root, 0.25f);
    EXPECT_NEAR(root.transform().localPosition().x, 2.5f, 1e-4f);
    EXPECT_EQ(root.transform().localPosition().y, 7.0f) << "axes without a curve stay";
    EXPECT_EQ(root.transform().localPosition().z, 3.0f);
    EXPECT_NEAR(root.transform().localEulerAngles().z, 22.5f, 1e-3f);
    EXPECT_NEAR(body.transform().localScale().x, 1.25f, 1e-4f);
    EXPECT_NEAR(body.transform().localScale().y, 1.5f, 1e-4f);
    EXPECT_NEAR(face.color().g, 0.75f, 1e-4f);
    EXPECT_NEAR(face.color().a, 0.875f, 1e-4f);
    EXPECT_EQ(face.color().r, 0.2f) << "channels without a curve stay";
    EXPECT_FALSE(badge.activeSelf());

    // Far past the last keys at time 1, each curve holds its final value, and the badge's key at
    // 0.5 now applies.
    clip->SampleAt(root, 5.0f);
    EXPECT_NEAR(root.transform().localPosition().x, 10.0f, 1e-4f) << "holds the last key";
    EXPECT_NEAR(body.transform().localScale().y, 3.0f, 1e-4f);
    EXPECT_TRUE(badge.activeSelf());
    // The curve for "Nowhere" did not disturb the two samples above. MissingPaths reports it, and
    // leaves out the paths that do resolve.
    EXPECT_EQ(clip->MissingPaths(root), std::vector<std::string>{"Nowhere"});
}

}  // namespace
}  // namespace tarnwick::engine
