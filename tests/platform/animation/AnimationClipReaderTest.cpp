// Reading clip files: what the format reads into, and every kind of authoring mistake with its
// file and line.

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationClipReader.h"
#include "platform/scene/LoadError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tarnwick::engine {
namespace {

// Bindings follow file order, and a property with several components becomes one binding for each:
// colour takes indices 0 to 3, scale 4 to 6 and active 7. The indices below rely on that.
TEST(AnimationClipParseTest, ReadsCurvesPerComponentEventsAndDefaults) {
    const auto clip = ReadAnimationClip(R"(<animation wrap="Loop">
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
    // The last key is at 0.75 and the last event at 0.8, so the event decides the length.
    EXPECT_FLOAT_EQ(clip->length(), 0.8f) << "the last key or event time";

    ASSERT_EQ(clip->bindings().size(), 8u) << "four colour channels, three scale axes, active";
    EXPECT_EQ(clip->bindings()[0].path, "Frame/Glow");
    EXPECT_EQ(clip->bindings()[3].property, AnimatedProperty::ColorA);
    // The last two hex digits of #ff000080 are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(clip->bindings()[3].curve.keys[0].value, 128.0f / 255.0f, 1e-4f);
    EXPECT_EQ(clip->bindings()[3].curve.interpolation, CurveInterpolation::Step);
    EXPECT_EQ(clip->bindings()[5].property, AnimatedProperty::ScaleY);
    // Scale y has the keys 0.5 at time 0 and 2 at 0.75, so evaluating at the last key gives 2
    // exactly.
    EXPECT_FLOAT_EQ(clip->bindings()[5].curve.Evaluate(0.75f), 2.0f);
    EXPECT_EQ(clip->bindings()[7].property, AnimatedProperty::Active);
    // A bool is stored as a number in the curve, with "false" as 0.
    EXPECT_EQ(clip->bindings()[7].curve.keys[0].value, 0.0f);

    ASSERT_EQ(clip->events().size(), 4u);
    // Ping stands first in the file but its time of 0.8 moves it to index 3. It has no argument
    // attribute, hence the monostate checked there.
    EXPECT_EQ(clip->events()[0].method, "Mark") << "events are kept in time order";
    EXPECT_EQ(std::get<std::string>(clip->events()[0].argument), "hello");
    EXPECT_EQ(std::get<std::int32_t>(clip->events()[1].argument), 7);
    EXPECT_EQ(std::get<float>(clip->events()[2].argument), 1.5f);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(clip->events()[3].argument));

    // The name and length attributes override what would be derived: "x" from the file name, and 0
    // from the only key. Leaving out wrap gives Once.
    const auto named = ReadAnimationClip(
        R"(<animation name="Other" length="2"><curve property="alpha"><key time="0" value="1"/></curve></animation>)",
        "x.xml");
    EXPECT_EQ(named->name(), "Other");
    EXPECT_EQ(named->length(), 2.0f) << "an authored length wins over the keys";
    EXPECT_EQ(named->wrapMode(), WrapMode::Once);
}

struct BrokenClip {
    const char* body;  // the lines after <animation>, which is line 1
    int line;
    // A part of the expected message, searched for in the first diagnostic, so the surrounding
    // wording may change freely.
    const char* message;
};

// Wraps each body in an <animation> element, reads it, and checks that the first diagnostic
// carries the right file, line and message. A case should hold a single mistake, as later
// diagnostics are not looked at.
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
            ReadAnimationClip(xml, "animations/Broken.xml");
            // Records the failure without leaving the loop, so the remaining cases still run.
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
    // "<clip/>" is well-formed XML, so this can fail only on the element's name.
    EXPECT_THROW(ReadAnimationClip("<clip/>", "animations/Broken.xml"), LoadError)
        << "the root element must be <animation>";
}

}  // namespace
}  // namespace tarnwick::engine
