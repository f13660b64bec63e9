// Clips: curve evaluation for every interpolation inside and outside the keys, what the file
// format reads into, every kind of authoring mistake with its file and line, loading by resource
// path with the cache and its release, and sampling onto an object and its children.

#include "platform/animation/AnimationClip.h"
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
    EXPECT_EQ(AnimationCurve{}.Evaluate(1.0f), 0.0f) << "a curve without keys";
    const AnimationCurve single{{{0.5f, 3.0f}}, CurveInterpolation::Linear};
    EXPECT_EQ(single.Evaluate(0.0f), 3.0f);
    EXPECT_EQ(single.Evaluate(2.0f), 3.0f);
}

TEST(AnimationClipParseTest, ReadsCurvesPerComponentEventsAndDefaults) {
    const auto clip = AnimationClip::Parse(R"(<animation wrap="Loop">
  <curve path="Frame/Glow" property="color" interpolation="Step">
    <key time="0" value="#ff000080"/>
  </curve>
  <curve property="scale">
    <key time="0" value="0.5,0.5,1"/>
    <key time="0.75" value="1,2,1"/>
  </curve>
  <curve property="active"><key time="0.1" value="false"/></curve>
  <event time="0.8" method="Ping"/>
  <event time="0.2" method="Mark" string="hello"/>
  <event time="0.3" method="Count" int="7"/>
  <event time="0.4" method="Value" float="1.5"/>
</animation>)",
                                           "animations/Pulse.xml");
    EXPECT_EQ(clip->name(), "Pulse") << "the file name without folder and extension";
    EXPECT_EQ(clip->wrapMode(), WrapMode::Loop);
    EXPECT_FLOAT_EQ(clip->length(), 0.8f) << "the last key or event time";

    ASSERT_EQ(clip->bindings().size(), 8u) << "four colour channels, three scale axes, active";
    EXPECT_EQ(clip->bindings()[0].path, "Frame/Glow");
    EXPECT_EQ(clip->bindings()[3].property, AnimatedProperty::ColorA);
    EXPECT_NEAR(clip->bindings()[3].curve.keys[0].value, 128.0f / 255.0f, 1e-4f);
    EXPECT_EQ(clip->bindings()[3].curve.interpolation, CurveInterpolation::Step);
    EXPECT_EQ(clip->bindings()[5].property, AnimatedProperty::ScaleY);
    EXPECT_FLOAT_EQ(clip->bindings()[5].curve.Evaluate(0.75f), 2.0f);
    EXPECT_EQ(clip->bindings()[7].property, AnimatedProperty::Active);
    EXPECT_EQ(clip->bindings()[7].curve.keys[0].value, 0.0f);

    ASSERT_EQ(clip->events().size(), 4u);
    EXPECT_EQ(clip->events()[0].method, "Mark") << "events are kept in time order";
    EXPECT_EQ(std::get<std::string>(clip->events()[0].argument), "hello");
    EXPECT_EQ(std::get<std::int32_t>(clip->events()[1].argument), 7);
    EXPECT_EQ(std::get<float>(clip->events()[2].argument), 1.5f);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(clip->events()[3].argument));

    const auto named = AnimationClip::Parse(
        R"(<animation name="Other" length="2"><curve property="alpha"><key time="0" value="1"/></curve></animation>)",
        "x.xml");
    EXPECT_EQ(named->name(), "Other");
    EXPECT_EQ(named->length(), 2.0f) << "an authored length wins over the keys";
    EXPECT_EQ(named->wrapMode(), WrapMode::Once);
}

struct BrokenClip {
    const char* body;  // the lines after <animation>, which is line 1
    int line;
    const char* message;
};

TEST(AnimationClipParseTest, AuthoringMistakesAreLoadErrorsWithFileAndLine) {
    const std::vector<BrokenClip> cases = {
        {"<curve property=\"scale.w\"><key time=\"0\" value=\"1\"/></curve>", 2,
         "unknown property 'scale.w'"},
        {"\n<curve path=\"../Sibling\" property=\"alpha\"><key time=\"0\" value=\"1\"/></curve>", 3,
         "bad path '../Sibling'"},
        {"<curve path=\"A//B\" property=\"alpha\"><key time=\"0\" value=\"1\"/></curve>", 2,
         "bad path"},
        {"<curve property=\"alpha\">\n<key time=\"1\" value=\"0\"/>\n<key time=\"0.5\" "
         "value=\"1\"/></curve>",
         4, "increasing time"},
        {"<curve property=\"scale\">\n<key time=\"0\" value=\"1,2\"/></curve>", 3,
         "is not x,y,z for scale"},
        {"<curve property=\"alpha\" interpolation=\"Bounce\"><key time=\"0\" value=\"1\"/></curve>",
         2, "unknown interpolation 'Bounce'"},
        {"<curve property=\"alpha\"/>", 2, "at least one <key>"},
        {"<curve property=\"alpha\"><key value=\"1\"/></curve>", 2, "needs a time"},
        {"<curve property=\"alpha\" speed=\"2\"><key time=\"0\" value=\"1\"/></curve>", 2,
         "unknown attribute speed"},
        {"\n\n<sound time=\"0\"/>", 4, "expected <curve> or <event>"},
        {"<event time=\"0.1\"/>", 2, "needs a method"},
        {"<event time=\"0.1\" method=\"Mark\" int=\"1\" string=\"a\"/>", 2, "at most one"},
        {"<event time=\"0.1\" method=\"Count\" int=\"many\"/>", 2, "is not an int"},
        {"<curve property=\"alpha\"><key time=\"0\" value=\"1\"/></curve>\n<event time=\"3\" "
         "method=\"Ping\"/>",
         1, "after the clip's length"},
        {"<curve property=\"alpha\"><key time=\"0\" value=\"1\"></curve>", 2, "malformed XML"},
    };
    for (const auto& c : cases) {
        const std::string xml = std::string("<animation length=\"") +
                                (std::string(c.message) == "after the clip's length" ? "1" : "5") +
                                "\">\n" + c.body + "\n</animation>";
        try {
            AnimationClip::Parse(xml, "animations/Broken.xml");
            ADD_FAILURE() << "no error for: " << c.body;
        } catch (const LoadError& error) {
            const auto& first = error.diagnostics().front();
            EXPECT_EQ(first.file, "animations/Broken.xml");
            EXPECT_EQ(first.line, c.line) << c.body;
            EXPECT_NE(first.message.find(c.message), std::string::npos)
                << first.message << " for: " << c.body;
            EXPECT_NE(std::string(error.what())
                          .find("animations/Broken.xml:" + std::to_string(c.line) + ":"),
                      std::string::npos);
        }
    }
    EXPECT_THROW(AnimationClip::Parse("<clip/>", "animations/Broken.xml"), LoadError)
        << "the root element must be <animation>";
}

class AnimationClipTest : public testing::AnimationFixture {};

TEST_F(AnimationClipTest, LoadsByResourcePathOnceAndIsFreedWhenUnused) {
    Write(
        "animations/Fade.xml",
        R"(<animation><curve property="alpha"><key time="0" value="0"/><key time="1" value="1"/></curve></animation>)");
    auto clip = AnimationClip::Load("animations/Fade");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->path(), "animations/Fade");
    EXPECT_EQ(AnimationClip::Load("animations/Fade"), clip) << "served from the cache";
    EXPECT_EQ(AnimationClip::Load("animations/Missing"), nullptr);

    std::weak_ptr<const AnimationClip> watch = clip;
    Resources::UnloadUnusedAssets();
    EXPECT_FALSE(watch.expired()) << "still held here";
    clip.reset();
    EXPECT_GE(Resources::UnloadUnusedAssets(), 1);
    EXPECT_TRUE(watch.expired()) << "released once nothing holds it";

    Write("animations/Broken.xml",
          "<animation>\n  <curve property=\"size\"><key time=\"0\" value=\"1\"/></curve>\n"
          "</animation>");
    try {
        AnimationClip::Load("animations/Broken");
        ADD_FAILURE() << "a clip that does not parse loads";
    } catch (const LoadError& error) {
        EXPECT_EQ(error.diagnostics().front().ToString(),
                  "animations/Broken.xml:2: unknown property 'size'");
    }
}

TEST_F(AnimationClipTest, SamplingSetsEachPropertyOnTheObjectOrTheChildItsPathNames) {
    const auto clip = AnimationClip::Parse(R"(<animation>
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
    root.transform().SetLocalPosition({0, 7, 3});
    GameObject& body = root.CreateChild("Body");
    Image& face = body.CreateChild("Face").AddComponent<Image>();
    face.SetColor({0.2f, 1.0f, 0.4f, 1.0f});
    GameObject& badge = root.CreateChild("Badge");
    badge.SetActive(false);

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

    clip->SampleAt(root, 5.0f);
    EXPECT_NEAR(root.transform().localPosition().x, 10.0f, 1e-4f) << "holds the last key";
    EXPECT_NEAR(body.transform().localScale().y, 3.0f, 1e-4f);
    EXPECT_TRUE(badge.activeSelf());
    EXPECT_EQ(clip->MissingPaths(root), std::vector<std::string>{"Nowhere"});
}

}  // namespace
}  // namespace tarnwick::engine
