// The clip player: Once clips stop sampled at their end while Loop clips wrap, events fire once
// per pass at their time (the start, the very end, and across every wrap), playing by name
// switches clips, and the authored fields of a template reach the component.

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/LogCapture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick::engine {
namespace {

using testing::EventRecorder;

// The step that one frame of RunFrames advances; the frame counts below convert with it, so 12
// frames are 0.2 seconds.
constexpr float FRAME = 1.0f / 60.0f;

// Half a second sliding x from 0 to 1, with marks at its start, middle and end.
std::string SlideClip(const char* wrap) {
    // Both wrap variants carry the name "Slide", so tests look the state up by that name and not
    // by SlideOnce or SlideLoop.
    return std::string(R"(<animation name="Slide" length="0.5" wrap=")") + wrap + R"(">
  <curve property="position.x"><key time="0" value="0"/><key time="0.5" value="1"/></curve>
  <event time="0" method="Mark" string="start"/>
  <event time="0.25" method="Mark" string="middle"/>
  <event time="0.5" method="Mark" string="end"/>
</animation>)";
}

class AnimationTest : public testing::AnimationFixture {
protected:
    void SetUp() override {
        // Must come first: it creates the data folder that the writes below fill.
        AnimationFixture::SetUp();
        Write("animations/SlideOnce.xml", SlideClip("Once"));
        Write("animations/SlideLoop.xml", SlideClip("Loop"));
        Write(
            "animations/Rise.xml",
            R"(<animation length="1"><curve property="position.y"><key time="0" value="0"/><key time="1" value="4"/></curve></animation>)");
    }

    // Builds an object with a recorder beside the player, because events call methods on the
    // components of the object that plays. Nothing plays until the test calls Play. Each call
    // redirects `object` and `recorder` to the new object.
    Animation& MakePlayer(const char* clipPath) {
        object = &SceneManager::Instance().CreateGameObject("Card");
        recorder = &object->AddComponent<EventRecorder>();
        Animation& animation = object->AddComponent<Animation>();
        animation.clip = AnimationClip::Load(clipPath);
        return animation;
    }
    float X() const { return object->transform().localPosition().x; }

    // Neither pointer owns anything. Both dangle once the object is destroyed, until the next
    // MakePlayer.
    GameObject* object = nullptr;
    EventRecorder* recorder = nullptr;
};

struct WrapCase {
    const char* clip;
    int frames;
    bool playing;
    float x;
    std::vector<std::string> marks;
};

// The slide moves x by 2 per second. 20 frames are a third of a second, so x is 2/3. Looping for
// 36 frames is 0.6 seconds: one wrap, then 0.1 into the second pass, so x is 0.2 and "start" has
// fired again. 96 frames are 1.6 seconds: three full passes with three marks each and a fourth
// "start", ten in all. The case with 200 frames shows that a finished Once clip fires nothing
// more.
TEST_F(AnimationTest, OnceStopsSampledAtItsEndAndLoopWrapsWithEventsOncePerPass) {
    const std::vector<WrapCase> cases = {
        {"animations/SlideOnce", 12, true, 0.4f, {"start"}},
        {"animations/SlideOnce", 20, true, 2.0f / 3.0f, {"start", "middle"}},
        {"animations/SlideOnce", 45, false, 1.0f, {"start", "middle", "end"}},
        {"animations/SlideOnce", 200, false, 1.0f, {"start", "middle", "end"}},
        {"animations/SlideLoop", 36, true, 0.2f, {"start", "middle", "end", "start"}},
        {"animations/SlideLoop",
         96,
         true,
         0.2f,
         {"start", "middle", "end", "start", "middle", "end", "start", "middle", "end", "start"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " after " + std::to_string(c.frames) + " frames");
        Animation& animation = MakePlayer(c.clip);
        ASSERT_TRUE(animation.Play());
        RunFrames(c.frames);
        EXPECT_EQ(animation.isPlaying(), c.playing);
        EXPECT_NEAR(X(), c.x, 1e-3f);
        EXPECT_EQ(recorder->Marks(), c.marks);
        // Removes the object at once, so its player no longer runs in the frames of the next case.
        Object::DestroyImmediate(object);
    }
}

TEST_F(AnimationTest, EventsFireInTheFrameThatCrossesTheirTime) {
    Animation& animation = MakePlayer("animations/SlideLoop");
    animation.Play();
    // Game time need not be zero here, so the marks are measured from the moment of Play.
    const double started = Time::time();
    RunFrames(65);
    // 65 frames are about 1.083 seconds, so two passes end and a third begins. 0.5 and 1.0 appear
    // twice because the end of one pass and the start of the next fall on the same moment.
    std::vector<float> expected = {0.0f, 0.25f, 0.5f, 0.5f, 0.75f, 1.0f, 1.0f};
    // Stops the test on a mismatch, as the loop below would otherwise index past the recorded
    // calls.
    ASSERT_EQ(recorder->calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const double at = recorder->calls[i].time - started;
        // The 1e-4 absorbs rounding in the summed frame times. A mark may fire up to one frame
        // after its time, since it waits for the frame that crosses it.
        EXPECT_GE(at, expected[i] - 1e-4) << "mark " << i << " fired before its time";
        EXPECT_LT(at, expected[i] + FRAME + 1e-4) << "mark " << i << " fired a frame late";
    }
}

TEST_F(AnimationTest, ASingleLongStepFiresEveryPassItCrosses) {
    Animation& animation = MakePlayer("animations/SlideLoop");
    animation.Play();
    // Advances the player directly, without running frames. 1.1 seconds are two whole passes of
    // 0.5 plus 0.1, so both wraps must be handled inside one call.
    animation.Advance(1.1f);
    EXPECT_EQ(recorder->Marks(), (std::vector<std::string>{"start", "middle", "end", "start",
                                                           "middle", "end", "start"}));
    // The state's time is the position within the current pass, so it reads 0.1 and not 1.1, and x
    // is 0.1 / 0.5 = 0.2.
    EXPECT_NEAR(animation.GetState("Slide")->time, 0.1f, 1e-4f);
    EXPECT_NEAR(X(), 0.2f, 1e-3f);
}

TEST_F(AnimationTest, PlayingByNameStopsTheOthersAndStopRewinds) {
    Animation& animation = MakePlayer("animations/SlideOnce");
    // Clips in the list are playable by name next to the default `clip`. The state can be looked
    // up straight after the push, before anything plays.
    animation.clips.push_back(AnimationClip::Load("animations/Rise"));
    ASSERT_NE(animation.GetState("Rise"), nullptr);
    EXPECT_EQ(animation.GetState("Nothing"), nullptr);

    animation.Play("Slide");
    RunFrames(6);
    EXPECT_TRUE(animation.IsPlaying("Slide"));
    // Starting one clip stops and rewinds the other but does not sample it at 0. After 6 frames x
    // is 0.2, and it has to stay there, not jump back to the start.
    EXPECT_TRUE(animation.Play("Rise"));
    EXPECT_FALSE(animation.IsPlaying("Slide"));
    EXPECT_EQ(animation.GetState("Slide")->time, 0.0f);
    RunFrames(30);
    // Rise climbs 4 in one second, so 30 frames bring y to 2 and the normalized time to 0.5.
    EXPECT_NEAR(object->transform().localPosition().y, 2.0f, 1e-3f);
    EXPECT_NEAR(animation.GetState("Rise")->normalizedTime(), 0.5f, 1e-3f);
    const float xWhenSwitched = X();
    EXPECT_NEAR(xWhenSwitched, 0.2f, 1e-3f) << "the stopped clip no longer moves x";

    animation.Stop();
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_EQ(animation.GetState("Rise")->time, 0.0f);
    // Stop put the time back to 0, so any sample taken in these frames would pull y down to 0.
    RunFrames(5);
    EXPECT_NEAR(object->transform().localPosition().y, 2.0f, 1e-3f) << "stopping samples nothing";

    LogCapture log;
    // An unknown name is reported through the return value and a warning, not an exception. The
    // capture has to exist before the call to see the warning.
    EXPECT_FALSE(animation.Play("Nothing"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip Nothing"));
}

TEST_F(AnimationTest, SampleAppliesEnabledStatesAtTheirTimeBlendedByWeight) {
    Animation& animation = MakePlayer("animations/Rise");
    AnimationState& state = *animation.GetState("Rise");
    // Enabled by hand without Play, so Sample can be checked at exact times with no frames
    // running.
    state.enabled = true;
    state.SetNormalizedTime(0.25f);
    animation.Sample();
    // A quarter of the one-second clip gives y = 4 * 0.25 = 1.
    EXPECT_NEAR(object->transform().localPosition().y, 1.0f, 1e-4f);
    state.weight = 0.5f;
    state.time = 1.0f;
    animation.Sample();
    // The weight blends from the object's present value, not from zero: 1 + 0.5 * (4 - 1) = 2.5.
    EXPECT_NEAR(object->transform().localPosition().y, 2.5f, 1e-4f) << "halfway from 1 to 4";
    // At full weight and time 0 the state would set y to 0 if it were applied, so an unchanged 2.5
    // proves that it was skipped.
    state.enabled = false;
    state.weight = 1.0f;
    state.time = 0.0f;
    animation.Sample();
    EXPECT_NEAR(object->transform().localPosition().y, 2.5f, 1e-4f) << "a disabled state";
}

TEST_F(AnimationTest, TemplateFieldsLoadTheClipsAndPlayAutomaticallyStartsTheDefault) {
    const auto parsed = ObjectTemplate::Parse("templates/Card.xml", R"(<template>
  <object name="Card">
    <EventRecorder/>
    <Animation clip="animations/SlideOnce" clips="animations/Rise" playAutomatically="true"/>
  </object>
</template>)",
                                              ObjectTemplate::Kind::Template);
    GameObject& card = Resources::Instantiate(*parsed);
    Animation& animation = *card.GetComponent<Animation>();
    EXPECT_EQ(animation.clip->name(), "Slide");
    ASSERT_EQ(animation.clips.size(), 1u);
    EXPECT_EQ(animation.clips[0]->name(), "Rise");
    // Instantiating leaves the player idle. Automatic play begins in the first frame, so a caller
    // can still adjust the component before that.
    EXPECT_FALSE(animation.isPlaying()) << "it starts with the first frame";
    RunFrames(1);
    EXPECT_TRUE(animation.IsPlaying("Slide"));
    // 41 frames in total are about 0.68 seconds, past the end at 0.5, so each mark has fired
    // exactly once.
    RunFrames(40);
    EXPECT_EQ(card.GetComponent<EventRecorder>()->Marks(),
              (std::vector<std::string>{"start", "middle", "end"}));
}

TEST_F(AnimationTest, EventArgumentsReachTheRegisteredMethodsOfTheRootsComponents) {
    Write("animations/Calls.xml", R"(<animation length="0.1">
  <event time="0.02" method="Count" int="3"/>
  <event time="0.04" method="Value" int="2"/>
  <event time="0.06" method="Ping"/>
  <event time="0.08" method="Vanish"/>
</animation>)");
    Animation& animation = MakePlayer("animations/Calls");
    // A second recorder on the same object shows that an event reaches each component that has the
    // method, not just the first one found.
    EventRecorder& second = object->AddComponent<EventRecorder>();
    LogCapture log;
    animation.Play();
    RunFrames(10);
    for (const EventRecorder* each : {recorder, &second}) {
        // Three calls from four events: "Vanish" matches no registered method and only leaves the
        // warning checked below.
        ASSERT_EQ(each->calls.size(), 3u);
        EXPECT_EQ(std::get<std::int32_t>(each->calls[0].argument), 3);
        EXPECT_EQ(std::get<float>(each->calls[1].argument), 2.0f) << "an int reaches a float";
        EXPECT_EQ(each->calls[2].method, "Ping");
    }
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Vanish"));
}

// Covers two kinds of bad reference: a clip that does not parse makes instantiation throw, while a
// clip whose path finds no child only gives a warning.
TEST_F(AnimationTest, ATemplateNamingABrokenClipFailsWithTheClipsLine) {
    Write("animations/Bad.xml", "<animation>\n\n  <curve property=\"spin\"/>\n</animation>");
    Write(
        "animations/Deep.xml",
        R"(<animation><curve path="Body/Glow" property="alpha"><key time="0" value="1"/></curve></animation>)");
    // Parsing stands outside the try block, so the clip's error is expected from Instantiate, not
    // from reading the template.
    const auto broken = ObjectTemplate::Parse("templates/Broken.xml", R"(<template>
  <object name="Card">
    <Animation clip="animations/Bad"/>
  </object>
</template>)",
                                              ObjectTemplate::Kind::Template);
    try {
        Resources::Instantiate(*broken);
        ADD_FAILURE() << "a broken clip loads";
    } catch (const LoadError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("templates/Broken.xml:3:"), std::string::npos) << text;
        EXPECT_NE(text.find("animations/Bad.xml:3: unknown property 'spin'"), std::string::npos)
            << text;
    }

    // Body exists but has no child Glow, so only the last part of the path fails to resolve.
    const auto dangling = ObjectTemplate::Parse("templates/Dangling.xml", R"(<template>
  <object name="Card">
    <Animation clip="animations/Deep"/>
    <object name="Body"/>
  </object>
</template>)",
                                                ObjectTemplate::Kind::Template);
    std::vector<LoadDiagnostic> warnings;
    dangling->Build(SceneManager::Instance().StagingScene(), &warnings);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].line, 3);
    EXPECT_NE(warnings[0].message.find("'Body/Glow'"), std::string::npos) << warnings[0].message;
}

}  // namespace
}  // namespace tarnwick::engine
