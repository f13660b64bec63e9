// The animator: its controller file and the mistakes it reports, the default state and its
// state info, triggers starting states and being consumed, exit-time transitions with their
// crossfade and in-transition time, Once states holding their last frame, events of the current
// state, and the authored Card controller.

#include "platform/animation/AnimationFixture.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/log/LogCapture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/LoadError.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick::engine {
namespace {

using testing::EventRecorder;

// Drives an animator through small hand-written clips and a small controller, and reads back what
// each step did. SetUp writes those files, MakeAnimator builds an object carrying an event
// recorder, an image and the animator, and a test then sets parameters, runs frames and checks the
// state info, the object's position, the image's alpha and the recorded marks. One frame advances
// time by 1/60 s, which is where the expected numbers come from. The object, recorder and image
// pointers are shared through the fixture and stay null until MakeAnimator has run. The controller
// mistakes go straight to the parser, and the last test loads authored data instead.
constexpr const char* MACHINE = R"(<animator name="Panel" defaultState="Idle">
  <parameter name="Enter" type="Trigger"/>
  <parameter name="Exit" type="Trigger"/>
  <parameter name="Hurry" type="Float" default="0.5"/>
  <parameter name="Open" type="Bool" default="true"/>
  <parameter name="Level" type="Int" default="3"/>
  <state name="Idle" clip="animations/Idle"/>
  <state name="Enter" clip="animations/Enter"/>
  <state name="Exit" clip="animations/Exit" speed="2"/>
  <state name="Rest"/>
  <transition from="Any" to="Enter" trigger="Enter"/>
  <transition from="Any" to="Exit" trigger="Exit"/>
  <transition from="Enter" to="Idle" exitTime="1" duration="0.2"/>
  <transition from="Idle" to="Rest">
    <condition parameter="Hurry" mode="Greater" threshold="2"/>
  </transition>
</animator>)";

// Holds the scene object under test. Tests that need a running animator call MakeAnimator first;
// those about the file format work from the files alone.
class AnimatorTest : public testing::AnimationFixture {
protected:
    // Idle's x curve has a single key, so it holds x at 5 for the whole loop. Enter moves x
    // between 0 and 1, so a position read later tells which state, or which mix of the two, was
    // applied.
    void SetUp() override {
        AnimationFixture::SetUp();
        // Idle loops once a second with y from 0 to 1; Enter slides x from 0 to 1 over half a
        // second; Exit fades alpha to 0 over half a second, played at double speed.
        Write("animations/Idle.xml", R"(<animation length="1" wrap="Loop">
  <curve property="position.y"><key time="0" value="0"/><key time="1" value="1"/></curve>
  <curve property="position.x"><key time="0" value="5"/></curve>
  <event time="0.5" method="Mark" string="idle"/>
</animation>)");
        // The events sit on both edges of the clip, so the tests can tell that time 0 fires on
        // entry and that the event at the very end still fires. No wrap is given, and such a clip
        // does not loop.
        Write("animations/Enter.xml", R"(<animation length="0.5">
  <curve property="position.x"><key time="0" value="0"/><key time="0.5" value="1"/></curve>
  <event time="0" method="Mark" string="enter"/>
  <event time="0.5" method="Mark" string="entered"/>
</animation>)");
        Write("animations/Exit.xml", R"(<animation length="0.5">
  <curve property="alpha"><key time="0" value="1"/><key time="0.5" value="0"/></curve>
</animation>)");
        // The controller refers to the three clips by path, so they have to be readable by the
        // time a test loads it.
        Write("animators/Panel.xml", MACHINE);
    }

    // The recorder receives the clips' Mark events and the image gives the alpha curve something
    // to change. The controller is assigned after the component is added, and the default state
    // can be read at time 0 without running a frame.
    Animator& MakeAnimator() {
        object = &SceneManager::Instance().CreateGameObject("Panel");
        recorder = &object->AddComponent<EventRecorder>();
        image = &object->AddComponent<Image>();
        Animator& animator = object->AddComponent<Animator>();
        animator.controller = AnimatorController::Load("animators/Panel");
        return animator;
    }
    // Layer 0 is the one layer these controllers have; its name shows up as the prefix in "Base
    // Layer.Idle".
    static AnimatorStateInfo Info(const Animator& animator) {
        return animator.GetCurrentAnimatorStateInfo(0);
    }
    // Dereferences object, so it is valid only after MakeAnimator. The Card test builds its own
    // object and reads that one's transform directly.
    Vector3 Position() const { return object->transform().localPosition(); }

    // These three observe what the scene holds; the fixture does not delete them.
    GameObject* object = nullptr;
    EventRecorder* recorder = nullptr;
    Image* image = nullptr;
};

TEST_F(AnimatorTest, ControllerFileReadsParametersStatesAndTransitions) {
    const auto controller = AnimatorController::Load("animators/Panel");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->name(), "Panel");
    ASSERT_EQ(controller->parameters().size(), 5u);
    EXPECT_EQ(controller->parameters()[2].type, AnimatorParameterType::Float);
    // Defaults of every type share one float list in declaration order: the two triggers give 0,
    // Hurry 0.5, the Bool true becomes 1 and the Int 3. A parameter added to MACHINE shifts or
    // extends this list.
    EXPECT_EQ(controller->defaults(), (std::vector<float>{0, 0, 0.5f, 1, 3}));
    ASSERT_EQ(controller->states().size(), 4u);
    // States, parameters and transitions are addressed by their position in the file, so
    // reordering MACHINE changes the indices used here.
    EXPECT_EQ(controller->defaultState(), 0);
    EXPECT_TRUE(controller->states()[0].loop) << "from the clip's wrap mode";
    EXPECT_FALSE(controller->states()[1].loop);
    EXPECT_EQ(controller->states()[2].speed, 2.0f);
    EXPECT_EQ(controller->states()[3].clip, nullptr);
    ASSERT_EQ(controller->transitions().size(), 4u);
    // "Any" is not a declared state, so it is stored as a marker value rather than an index. The
    // trigger is an index too: 0 is the parameter Enter.
    EXPECT_EQ(controller->transitions()[0].from, AnimatorTransition::ANY_STATE);
    EXPECT_EQ(controller->transitions()[0].trigger, 0);
    EXPECT_EQ(controller->transitions()[2].exitTime, 1.0f);
    EXPECT_EQ(controller->transitions()[2].duration, 0.2f);
    EXPECT_EQ(controller->transitions()[3].conditions.size(), 1u);
    // Compares the pointers, so a second load has to return the same object and not an equal copy.
    EXPECT_EQ(AnimatorController::Load("animators/Panel"), controller) << "cached";
}

// One faulty controller: the XML between the root tags, where the error must be reported, and a
// fragment its message must contain.
struct BrokenMachine {
    const char* body;  // the lines after <animator>, which is line 1
    int line;
    const char* message;
};

TEST_F(AnimatorTest, ControllerMistakesAreLoadErrorsWithFileAndLine) {
    Write("animations/Bad.xml", "<animation>\n<curve property=\"hue\"/>\n</animation>");
    const std::vector<BrokenMachine> cases = {
        {"<state name=\"A\"/>\n<transition from=\"A\" to=\"B\" exitTime=\"1\"/>", 3,
         "unknown state 'B' in to"},
        {"<state name=\"A\"/>\n<transition from=\"Nowhere\" to=\"A\" exitTime=\"1\"/>", 3,
         "unknown state 'Nowhere' in from"},
        {"<parameter name=\"f\" type=\"Float\"/>\n<state name=\"A\"/>\n<transition from=\"Any\" "
         "to=\"A\" trigger=\"f\"/>",
         4, "'f' is not a trigger parameter"},
        {"<state name=\"A\"/>\n<transition from=\"A\" to=\"A\"/>", 3,
         "needs a trigger, an exitTime or a <condition>"},
        {"<state name=\"A\" clip=\"animations/Missing\"/>", 2, "no animation clip"},
        {"<state name=\"A\"/>\n<state name=\"A\"/>", 3, "declared twice"},
        {"<parameter name=\"p\" type=\"Vector\"/>\n<state name=\"A\"/>", 2, "needs a type"},
        {"<parameter name=\"t\" type=\"Trigger\" default=\"1\"/>\n<state name=\"A\"/>", 2,
         "no default"},
        {"<parameter name=\"b\" type=\"Bool\"/>\n<state name=\"A\"/>\n<transition from=\"A\" "
         "to=\"A\">\n<condition parameter=\"b\" mode=\"Greater\" threshold=\"1\"/>\n</transition>",
         5, "tested with If or IfNot"},
        {"<state name=\"A\" loop=\"sometimes\"/>", 2, "not true or false"},
        {"<state name=\"A\"/>\n<layer name=\"Top\"/>", 3, "expected <parameter>, <state>"},
        {"<parameter name=\"x\" type=\"Float\"/>", 1, "at least one <state>"},
    };
    for (const auto& c : cases) {
        const std::string xml = std::string("<animator>\n") + c.body + "\n</animator>";
        try {
            AnimatorController::Parse(xml, "animators/Broken.xml");
            // Reached when Parse returns normally; without it an accepted mistake would pass
            // silently.
            ADD_FAILURE() << "no error for: " << c.body;
        } catch (const LoadError& error) {
            // Just the first diagnostic is compared, so follow-up errors from the same mistake do
            // not matter.
            const auto& first = error.diagnostics().front();
            EXPECT_EQ(first.file, "animators/Broken.xml");
            EXPECT_EQ(first.line, c.line) << c.body;
            // Matches a fragment, which leaves the rest of the wording free to change.
            EXPECT_NE(first.message.find(c.message), std::string::npos)
                << first.message << " for: " << c.body;
        }
    }
    try {
        AnimatorController::Parse(
            "<animator>\n<state name=\"A\" clip=\"animations/Bad\"/>\n"
            "</animator>",
            "animators/Broken.xml");
        ADD_FAILURE() << "a state with a broken clip loads";
    } catch (const LoadError& error) {
        // A broken clip has to be traceable from both ends: the text names the controller line
        // that uses the clip and the clip line that holds the mistake.
        const std::string text = error.what();
        EXPECT_NE(text.find("animators/Broken.xml:2:"), std::string::npos) << text;
        EXPECT_NE(text.find("animations/Bad.xml:2: unknown property 'hue'"), std::string::npos)
            << text;
    }
}

TEST_F(AnimatorTest, DefaultStateLoopsWithNormalizedTimeGrowingPastOne) {
    Animator& animator = MakeAnimator();
    EXPECT_EQ(animator.layerCount(), 1);
    EXPECT_EQ(animator.parameters().size(), 5u);
    EXPECT_EQ(animator.GetFloat("Hurry"), 0.5f);
    EXPECT_TRUE(animator.GetBool("Open"));
    EXPECT_EQ(animator.GetInteger("Level"), 3);

    // Read before any frame has run, so this is the state the animator starts in.
    AnimatorStateInfo info = Info(animator);
    EXPECT_EQ(info.fullName, "Base Layer.Idle");
    EXPECT_TRUE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    // A prefix of the name is no match; the short name or the full one with its layer has to be
    // equal.
    EXPECT_FALSE(info.IsName("Idl"));
    EXPECT_TRUE(info.loop);
    EXPECT_EQ(info.length, 1.0f);
    EXPECT_EQ(info.normalizedTime, 0.0f);

    // 95 frames are about 1.583 s of a one-second clip. Normalized time keeps the whole loops and
    // reads 1.583, while the curve is sampled at the remainder, 35/60 or about 0.583.
    RunFrames(95);
    info = Info(animator);
    EXPECT_NEAR(info.normalizedTime, 95.0f / 60.0f, 1e-3f);
    EXPECT_NEAR(Position().y, 35.0f / 60.0f, 1e-3f) << "the second cycle samples the clip again";
    // The event at 0.5 s is passed at 0.5 s and again at 1.5 s, once in either cycle.
    EXPECT_EQ(recorder->Marks(), (std::vector<std::string>{"idle", "idle"}));
    EXPECT_FALSE(animator.IsInTransition(0));
}

TEST_F(AnimatorTest, ATriggerStartsItsStateAndIsConsumed) {
    Animator& animator = MakeAnimator();
    // Ten frames are about 0.17 s, short of Idle's event at 0.5 s, so no "idle" mark disturbs the
    // check further down.
    RunFrames(10);
    animator.SetTrigger("Enter");
    EXPECT_TRUE(animator.GetTrigger("Enter"));
    RunFrames(1);
    EXPECT_TRUE(Info(animator).IsName("Enter"));
    EXPECT_FALSE(animator.GetTrigger("Enter")) << "taking the transition consumes the trigger";
    // The frame that takes the transition starts the state at 0 and does not advance it.
    EXPECT_EQ(Info(animator).normalizedTime, 0.0f);
    EXPECT_FALSE(Info(animator).loop);
    // Idle was holding x at 5, so any remainder of a blend would show up here.
    EXPECT_EQ(Position().x, 0.0f) << "a zero-duration transition switches at once";
    // 15 frames are 0.25 s, half of Enter's 0.5 s. The event at time 0 has fired, the one at the
    // end has not.
    RunFrames(15);
    EXPECT_NEAR(Info(animator).normalizedTime, 0.5f, 1e-3f);
    EXPECT_NEAR(Position().x, 0.5f, 1e-3f);
    EXPECT_EQ(recorder->Marks(), (std::vector<std::string>{"enter"}));

    animator.SetTrigger("Enter");
    RunFrames(1);
    EXPECT_NEAR(Info(animator).normalizedTime, 0.0f, 1e-6f)
        << "a trigger from Any restarts even the current state";

    // Has to exist before the two calls whose warnings it records.
    LogCapture log;
    animator.SetTrigger("Hurry");
    animator.SetTrigger("Nope");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "parameter Hurry is a Float, not a Trigger"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no parameter Nope"));
}

TEST_F(AnimatorTest, ExitTimeStartsACrossfadeThatIsInTransitionForItsDuration) {
    Animator& animator = MakeAnimator();
    animator.SetTrigger("Enter");
    RunFrames(1);
    int frames = 0;
    // The cap of 100 frames turns a transition that never starts into a failed check instead of an
    // endless loop.
    while (!animator.IsInTransition(0) && frames < 100) {
        RunFrames(1);
        ++frames;
    }
    // 0.5 s at 60 frames a second is 30 frames; one more is allowed for rounding in the summed
    // time.
    EXPECT_TRUE(frames == 30 || frames == 31) << "half a second of Enter, took " << frames;
    EXPECT_EQ(recorder->Marks(), (std::vector<std::string>{"enter", "entered"}));
    EXPECT_TRUE(Info(animator).IsName("Enter"))
        << "the state being left is current during the fade";
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("Idle"));

    RunFrames(6);  // 0.1 s into the 0.2 s fade from Enter (x held at 1) to Idle (x = 5)
    EXPECT_TRUE(animator.IsInTransition(0));
    // Halfway through the fade x is 1 + (5 - 1) * 0.5 = 3. One frame shifts a linear fade by 4/12,
    // about 0.33, so the tolerance is smaller than a frame.
    EXPECT_NEAR(Position().x, 3.0f, 0.15f);
    // The state being entered already runs during the fade; it does not wait at 0 for the fade to
    // end.
    EXPECT_GT(animator.GetNextAnimatorStateInfo(0).normalizedTime, 0.0f);

    // Starts at 6 for the frames already run above, so the total measures the whole fade: 0.2 s is
    // 12 frames, or 13 with rounding.
    int transitionFrames = 6;
    while (animator.IsInTransition(0) && transitionFrames < 100) {
        RunFrames(1);
        ++transitionFrames;
    }
    EXPECT_TRUE(transitionFrames == 12 || transitionFrames == 13) << transitionFrames;
    EXPECT_EQ(Position().x, 5.0f) << "after the fade only Idle applies";
    EXPECT_TRUE(Info(animator).IsName("Idle"));
    // With no transition under way there is no next state, which shows as an empty name.
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).fullName.empty());
}

TEST_F(AnimatorTest, AOnceStateHoldsItsLastFrameWhileItsTimeKeepsGrowing) {
    Animator& animator = MakeAnimator();
    animator.SetTrigger("Exit");
    // This frame takes the trigger and leaves Exit at time 0, so the 30 frames after it are
    // counted from a clean start.
    RunFrames(1);
    RunFrames(30);  // half a second at double speed: two lengths of the clip
    const AnimatorStateInfo info = Info(animator);
    EXPECT_TRUE(info.IsName("Exit"));
    EXPECT_FALSE(info.loop);
    // 30 frames are 0.5 s, doubled by the state's speed to 1 s of clip time, over a length of 0.5
    // s: 2.0. The alpha below stays at the last key's 0 and does not wrap back to 1.
    EXPECT_NEAR(info.normalizedTime, 2.0f, 1e-3f);
    EXPECT_EQ(image->color().a, 0.0f);
}

TEST_F(AnimatorTest, ParameterConditionsAndPlayAndReEnablingRestartTheDefault) {
    Animator& animator = MakeAnimator();
    // 3 is above the threshold of 2, so Idle leaves for Rest with neither a trigger nor an exit
    // time. The file's default of 0.5 had kept it in Idle.
    animator.SetFloat("Hurry", 3.0f);
    RunFrames(1);
    EXPECT_TRUE(Info(animator).IsName("Rest"));
    EXPECT_EQ(Info(animator).length, 0.0f);
    EXPECT_EQ(Info(animator).normalizedTime, 1.0f) << "a state without a clip is over at once";

    // The second argument is normalized time: 0.5 of Enter is 0.25 s, where x is 0.5. No frame
    // runs before the position is read.
    EXPECT_TRUE(animator.Play("Enter", 0.5f));
    EXPECT_NEAR(Position().x, 0.5f, 1e-4f) << "played and sampled at once";
    // An unknown state is reported through the return value.
    EXPECT_FALSE(animator.Play("Nothing"));

    // 0 differs from the file's default of 0.5, so the last check would notice if re-enabling
    // reset the parameters along with the state.
    animator.SetFloat("Hurry", 0.0f);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(Info(animator).IsName("Idle"));
    EXPECT_EQ(Info(animator).normalizedTime, 0.0f);
    EXPECT_EQ(animator.GetFloat("Hurry"), 0.0f) << "parameters are kept";
}

TEST_F(AnimatorTest, TheCardControllerEntersRestsAndExitsAsAuthored) {
    // Has to come before the load, since the controller path is resolved against this root.
    Resources::SetRoot(TARNWICK_SOURCE_DATA);
    GameObject& card = SceneManager::Instance().CreateGameObject("Card");
    Image& face = card.AddComponent<Image>();
    Animator& animator = card.AddComponent<Animator>();
    animator.controller = AnimatorController::Load("animators/Card");
    ASSERT_NE(animator.controller, nullptr);
    // Each of these names has to exist twice, as a state and as the parameter that starts it; the
    // index is negative when one is missing.
    for (const char* trigger : {"CardEnter", "CardExit"}) {
        EXPECT_GE(animator.controller->FindState(trigger), 0) << trigger;
        EXPECT_GE(animator.controller->FindParameter(trigger), 0) << trigger;
    }

    animator.SetTrigger("CardEnter");
    RunFrames(1);
    EXPECT_TRUE(Info(animator).IsName("CardEnter"));
    EXPECT_NEAR(card.transform().localScale().x, 0.6f, 1e-4f);
    EXPECT_NEAR(face.color().a, 0.0f, 1e-4f);
    EXPECT_NEAR(Info(animator).length, 0.4f, 1e-4f);
    // Six frames are 0.1 s, a quarter of the 0.4 s clip. A linear scale from 0.6 to 1 would be at
    // 0.7, so a larger value shows the easing.
    RunFrames(6);
    EXPECT_GT(card.transform().localScale().x, 0.6f + 0.4f * 0.25f) << "eases out";
    // 46 frames since entry are about 0.77 s, well past the 0.4 s of CardEnter, which leaves by
    // itself for the looping state.
    RunFrames(40);
    EXPECT_TRUE(Info(animator).IsName("CardIdle"));
    EXPECT_TRUE(Info(animator).loop);
    EXPECT_NEAR(face.color().a, 1.0f, 1e-4f);
    EXPECT_NEAR(card.transform().localScale().x, 1.0f, 0.03f);

    animator.SetTrigger("CardExit");
    // 25 frames are about 0.42 s, longer than the 0.3 s clip, so the values below are its held
    // last frame.
    RunFrames(25);
    EXPECT_TRUE(Info(animator).IsName("CardExit"));
    EXPECT_NEAR(Info(animator).length, 0.3f, 1e-4f);
    EXPECT_NEAR(card.transform().localScale().x, 0.8f, 1e-4f);
    EXPECT_NEAR(face.color().a, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace tarnwick::engine
