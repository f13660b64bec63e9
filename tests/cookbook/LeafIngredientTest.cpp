// The leaf steps: instant actions that act once per run, waits, colour blends, scaling and
// scrolling, cooking on another chef, animation steps, and steps whose target is gone.

#include "cookbook/CookForeignRecipeIngredient.h"
#include "cookbook/CookbookFixture.h"
#include "cookbook/CookbookStatus.h"
#include "cookbook/Ingredient.h"
#include "cookbook/LerpImageColorIngredient.h"
#include "cookbook/PlayAnimationIngredient.h"
#include "cookbook/PlayLegacyAnimationIngredient.h"
#include "cookbook/RandomDelayIngredient.h"
#include "cookbook/ScaleObjectIngredient.h"
#include "cookbook/ScrollUpIngredient.h"
#include "cookbook/SetAnimatorFloatParameterIngredient.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/LogCapture.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace tarnwick {
namespace {

using engine::Color;
using engine::LogLevel;
using engine::Vector3;

// Drives single steps by hand: a test builds a stage, calls Prepare to begin a run, then calls Use
// with a chosen time step and checks both the answer and the effect on the target. Frames are not
// run, except for one tick that lets another chef start its recipe, so time passes only as the
// tests hand it out. Instant steps share one table and one test body, while steps that take time
// each have their own test. The animation tests add a common stage whose animator and animation
// are moved on with Advance.
constexpr float TICK = 0.02f;

class LeafIngredientTest : public testing::CookbookFixture {
protected:
    // The resource root is set after the base set-up and before a test builds its stage, because
    // paths such as animators/Bowing are looked up from it.
    void SetUp() override {
        CookbookFixture::SetUp();
        engine::Resources::SetRoot(TARNWICK_COOKBOOK_TEST_DATA);
    }
    // Clearing the cache keeps resources loaded by one test from being handed to the next.
    void TearDown() override {
        CookbookFixture::TearDown();
        engine::Resources::ClearCache();
    }

    // A stage holding a "Target" object with an image and a "Step" object with `step`.
    engine::GameObject& Stage(const std::string& step) {
        // Target and Step are siblings, which is why the rows and tests can refer to ../Target
        // from the step. The image is there for the colour, renderer and collider steps to act on.
        return Build(
            R"(<object name="Stage"><object name="Target"><Image/></object><object name="Step">)" +
            step + "</object></object>");
    }
};

// For a row to prove anything, acted must be false straight after reset; the test relies on this
// to tell a step that acted from one that only answered.
struct InstantCase {
    const char* name;
    const char* step;
    std::function<bool(engine::GameObject& target)> acted;
    // Puts the target back in the state the step changes.
    std::function<void(engine::GameObject& target)> reset;
};

void PrintTo(const InstantCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class InstantLeaves : public LeafIngredientTest,
                      public ::testing::WithParamInterface<InstantCase> {};

// The rows come in pairs, one for each value of the flag, so a step that ignored its flag would
// fail one row of the pair.
const InstantCase instantCases[] = {
    {"ActivateSwitchesOff",
     R"(<ActivateGameObjectIngredient targetGameObject="../Target" active="false"/>)",
     [](engine::GameObject& target) { return !target.activeSelf(); },
     [](engine::GameObject& target) { target.SetActive(true); }},
    {"ActivateSwitchesOn",
     R"(<ActivateGameObjectIngredient targetGameObject="../Target" active="true"/>)",
     [](engine::GameObject& target) { return target.activeSelf(); },
     [](engine::GameObject& target) { target.SetActive(false); }},
    {"RendererDisables",
     R"(<EnableRendererIngredient targetRenderer="../Target" toEnable="false"/>)",
     [](engine::GameObject& target) { return !target.GetComponent<engine::Image>()->enabled(); },
     [](engine::GameObject& target) { target.GetComponent<engine::Image>()->SetEnabled(true); }},
    {"RendererEnables", R"(<EnableRendererIngredient targetRenderer="../Target" toEnable="true"/>)",
     [](engine::GameObject& target) { return target.GetComponent<engine::Image>()->enabled(); },
     [](engine::GameObject& target) { target.GetComponent<engine::Image>()->SetEnabled(false); }},
    {"ColliderStopsTakingHits",
     R"(<EnableColliderIngredient targetCollider="../Target" toEnable="false"/>)",
     [](engine::GameObject& target) {
         // The stage's target has no collider component, only an image, so the step's effect is
         // read from the image's raycastTarget flag.
         return !target.GetComponent<engine::Image>()->raycastTarget;
     },
     [](engine::GameObject& target) {
         target.GetComponent<engine::Image>()->raycastTarget = true;
     }},
    {"ColliderTakesHits",
     R"(<EnableColliderIngredient targetCollider="../Target" toEnable="true"/>)",
     [](engine::GameObject& target) { return target.GetComponent<engine::Image>()->raycastTarget; },
     [](engine::GameObject& target) {
         target.GetComponent<engine::Image>()->raycastTarget = false;
     }},
};

// Three uses over two runs: the first acts, the second repeats the answer without acting, and the
// third acts again because Prepare came before it.
TEST_P(InstantLeaves, ActOncePerRunAndSucceedAtOnce) {
    const InstantCase& testCase = GetParam();
    engine::GameObject& stage = Stage(testCase.step);
    engine::GameObject& target = *stage.Find("Target");
    // Without this a target that already starts out in the wanted state, such as an active one for
    // ActivateSwitchesOn, would pass even if the step did nothing.
    testCase.reset(target);
    auto& step = Get<Ingredient>(stage, "Step");

    step.Prepare();
    EXPECT_EQ(step.Use(TICK), CookbookStatus::Success);
    EXPECT_TRUE(testCase.acted(target));

    // Undoes the step's effect so that a second action within the same run would be visible.
    testCase.reset(target);
    EXPECT_EQ(step.Use(TICK), CookbookStatus::Success);
    EXPECT_FALSE(testCase.acted(target)) << "a finished step repeats its answer without acting";

    step.Prepare();
    EXPECT_EQ(step.Use(TICK), CookbookStatus::Success);
    EXPECT_TRUE(testCase.acted(target)) << "the next run acts again";
}

INSTANTIATE_TEST_SUITE_P(Leaves, InstantLeaves, ::testing::ValuesIn(instantCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Covers a target lost in two ways: Grow loses it in the middle of a run, while Show is first
// prepared when it is already gone. Both end with Success, so a sequence holding such a step would
// go on.
TEST_F(LeafIngredientTest, StepWhoseTargetIsGoneEndsAndWarnsOnce) {
    engine::LogCapture log;
    engine::GameObject& stage = Build(R"(
        <object name="Stage">
          <object name="Target"/>
          <object name="Show"><ActivateGameObjectIngredient targetGameObject="../Target" active="true"/></object>
          <object name="Grow"><ScaleObjectIngredient targetTransform="../Target" toScale="1,1,1" speed="0.1" acceleration="0"/></object>
        </object>)");
    auto& show = Get<Ingredient>(stage, "Show");
    auto& grow = Get<Ingredient>(stage, "Grow");
    grow.Prepare();
    // Confirms that the scale is still under way, so the Success after the target is destroyed
    // comes from the missing target and not from reaching toScale.
    EXPECT_EQ(grow.Use(TICK), CookbookStatus::Running);

    engine::Object::DestroyImmediate(stage.Find("Target"));
    EXPECT_EQ(grow.Use(TICK), CookbookStatus::Success) << "a scale whose target vanished mid-run";
    // Two full runs against one expected warning show that the warning is given once per step, not
    // once per run.
    for (int run = 0; run < 2; ++run) {
        show.Prepare();
        EXPECT_EQ(show.Use(TICK), CookbookStatus::Success);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "ActivateGameObjectIngredient on Stage/Show: its "
                        "targetGameObject is gone"),
              1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "ScaleObjectIngredient on Stage/Grow"), 1);
}

TEST_F(LeafIngredientTest, RandomDelayDrawsWithinItsBoundsOnEveryRun) {
    engine::GameObject& stage = Build(R"(
        <object name="Stage">
          <object name="Never"><RandomDelayIngredient minSecDelay="0" maxSecDelay="0"/></object>
          <object name="Some"><RandomDelayIngredient minSecDelay="0.2" maxSecDelay="0.4"/></object>
        </object>)");
    auto& never = Get<RandomDelayIngredient>(stage, "Never");
    never.Prepare();
    EXPECT_EQ(never.Use(TICK), CookbookStatus::Success);

    auto& some = Get<RandomDelayIngredient>(stage, "Some");
    for (int run = 0; run < 20; ++run) {
        some.Prepare();
        EXPECT_GE(some.delay(), 0.2f);
        EXPECT_LE(some.delay(), 0.4f);
        // 0.19 lies below the lower bound, so no permitted draw can end here. From the second run
        // on it also shows that Prepare clears the elapsed time, since the run before had already
        // reached its full delay.
        EXPECT_EQ(some.Use(0.19f), CookbookStatus::Running);
        some.Prepare();
        // The delay is read after the new Prepare, so this single use is exactly as long as the
        // current draw. Success therefore needs a comparison that includes equality.
        EXPECT_EQ(some.Use(some.delay()), CookbookStatus::Success)
            << "it ends when the elapsed time reaches the drawn delay";
    }
}

// With a lerpTime of 1 the elapsed seconds are the blend fraction: after 0.25 red has gone from 1
// to 0.75, blue from 0 to 0.25 and alpha from 1 to 0.75.
TEST_F(LeafIngredientTest, LerpImageColorBlendsEachChannelAndEndsOnTheEndColor) {
    engine::GameObject& stage = Stage(R"(
        <LerpImageColorIngredient startColor="1,0,0,1" endColor="0,0,1,0" image="../Target" lerpTime="1"/>)");
    auto& lerp = Get<LerpImageColorIngredient>(stage, "Step");
    auto& image = Get<engine::Image>(stage, "Target");

    lerp.Prepare();
    // Prepare itself writes the start colour, before any use.
    EXPECT_EQ(image.color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(lerp.Use(0.25f), CookbookStatus::Running);
    EXPECT_EQ(image.color(), (Color{0.75f, 0, 0.25f, 0.75f}));
    EXPECT_EQ(lerp.Use(0.25f), CookbookStatus::Running);
    EXPECT_EQ(image.color(), (Color{0.5f, 0, 0.5f, 0.5f}));
    // 0.25, 0.25 and 0.5 add up to 1 without rounding, so the blend ends on precisely this use.
    EXPECT_EQ(lerp.Use(0.5f), CookbookStatus::Success);
    EXPECT_EQ(image.color(), (Color{0, 0, 1, 0}));

    // A colour the step would never write shows that a finished blend leaves the image alone.
    image.SetColor(Color::White());
    EXPECT_EQ(lerp.Use(0.5f), CookbookStatus::Success);
    EXPECT_EQ(image.color(), Color::White());
}

// The speed grows by the acceleration on each use before the move, so the moves are 0.02, 0.04,
// 0.06 and so on. The diagonal from 0,0,0 to 1,1,1 is about 1.73 long; twelve uses cover 1.56 and
// a thirteenth would pass the end.
TEST_F(LeafIngredientTest, ScaleStepsGrowByTheAcceleratedSpeedAndEveryRunStartsAfresh) {
    engine::GameObject& stage = Stage(R"(
        <ScaleObjectIngredient targetTransform="../Target" fromScale="0,0,0" toScale="1,1,1" speed="0" acceleration="1"/>)");
    auto& scale = Get<ScaleObjectIngredient>(stage, "Step");
    engine::Transform& target = stage.Find("Target")->transform();
    // Differs from both ends of the scale, so the check after Prepare can only pass if Prepare
    // sets fromScale.
    target.SetLocalScale({5, 5, 5});

    // The second run repeats the same distances, which it could not do if the speed reached in the
    // first run were kept.
    for (int run = 0; run < 2; ++run) {
        scale.Prepare();
        EXPECT_EQ(target.localScale(), Vector3::Zero()) << "the run starts at fromScale";
        int uses = 0;
        CookbookStatus status = CookbookStatus::Running;
        // The limit of 100 turns a scale that never arrives into a failed check instead of an
        // endless loop.
        while (status == CookbookStatus::Running && uses < 100) {
            const Vector3 before = target.localScale();
            status = scale.Use(TICK);
            ++uses;
            // The last use is left out because it stops at toScale and so moves less than its full
            // step.
            if (status == CookbookStatus::Running) {
                // The k-th use moves k times the step, along the diagonal.
                EXPECT_NEAR(Vector3::Distance(before, target.localScale()),
                            static_cast<float>(uses) * TICK, 1e-5f)
                    << "run " << run << ", use " << uses;
            }
        }
        EXPECT_EQ(status, CookbookStatus::Success);
        EXPECT_EQ(target.localScale(), Vector3::One());
        // Guards against a jump straight to toScale, which would skip the distance checks and
        // still end correctly.
        EXPECT_GT(uses, 10);
    }
}

// The parent's offset of 100 tells world from local space: Roll at local 5,7 stands at world
// 105,7, and its destination lies 10000 higher, at y 10007.
TEST_F(LeafIngredientTest, ScrollUpMovesUpInWorldSpaceTowardItsFarDestination) {
    engine::GameObject& stage = Build(R"(
        <object name="Stage"><Transform localPosition="100,0,0"/>
          <object name="Roll"><Transform localPosition="5,7,0"/></object>
          <object name="Slow"><ScrollUpIngredient transformToMove="../Roll" speed="100"/></object>
          <object name="Fast"><ScrollUpIngredient transformToMove="../Roll" speed="100000"/></object>
        </object>)");
    engine::Transform& roll = stage.Find("Roll")->transform();
    auto& slow = Get<ScrollUpIngredient>(stage, "Slow");
    slow.Prepare();
    // The next line dereferences the pointer, so a null one has to end the test here.
    ASSERT_NE(slow.moveObject(), nullptr);
    EXPECT_EQ(slow.moveObject()->destinationPosition(), (Vector3{105, 10007, 0}));
    EXPECT_EQ(slow.Use(0.5f), CookbookStatus::Running);
    // Half a second at speed 100 moves it 50 up, from 7 to 57.
    EXPECT_EQ(roll.position(), (Vector3{105, 57, 0}));

    auto& fast = Get<ScrollUpIngredient>(stage, "Fast");
    fast.Prepare();
    // The destination is taken from where Roll stands at Prepare, now 57 after the slow scroll,
    // hence 10057.
    EXPECT_EQ(fast.moveObject()->destinationPosition(), (Vector3{105, 10057, 0}));
    // This use could cover 50000 but only 10000 remain, so the move is cut off at the destination
    // and the step succeeds.
    EXPECT_EQ(fast.Use(0.5f), CookbookStatus::Success);
    EXPECT_EQ(roll.position(), (Vector3{105, 10057, 0}));
}

TEST_F(LeafIngredientTest, CookForeignRecipeQueuesWithoutAbortingAndFailsOnAFullQueue) {
    engine::LogCapture log;
    engine::GameObject& stage = Build(R"(
        <object name="Stage">
          <object name="Foreign"><Chef/>
            <object name="Current"><Recipe/><object name="Step"><ScriptedIngredient answers="R"/></object></object>
            <object name="Extra"><Recipe/></object>
          </object>
          <object name="Step"><CookForeignRecipeIngredient chef="../Foreign" recipeToCook="../Foreign/Extra"/></object>
        </object>)");
    auto& foreign = Get<Chef>(stage, "Foreign");
    auto& current = Get<Recipe>(stage, "Foreign/Current");
    // Current holds a step scripted to answer R, which repeats without end, so this recipe stays
    // at the head of the queue for the whole test.
    ASSERT_TRUE(foreign.Cook(&current));
    // Gives the foreign chef a tick to work on Current before the other recipe is queued.
    RunFixedTicks(1);
    auto& step = Get<Ingredient>(stage, "Step");

    step.Prepare();
    // Success means that the recipe was accepted, not that it was cooked: Extra is still waiting
    // behind Current.
    EXPECT_EQ(step.Use(TICK), CookbookStatus::Success);
    ASSERT_EQ(foreign.recipesQueue().Count(), 2);
    EXPECT_EQ(foreign.recipesQueue().Peek().Get(), &current);
    EXPECT_TRUE(current.IsCooking());

    // No tick has run since the first request, so both recipes are still queued when Extra is
    // asked for again; the refusal becomes the step's Failure and leaves the count at 2.
    step.Prepare();
    EXPECT_EQ(step.Use(TICK), CookbookStatus::Failure);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "CookRecipeIngredient - chef:Foreign can't cook recipe Extra"));
    EXPECT_EQ(foreign.recipesQueue().Count(), 2);
}

// One stage serves the three kinds of animation step. Dancer carries both an Animator and an
// Animation, and Default leaves out its clip to reach the fallback.
class AnimationLeafTest : public LeafIngredientTest {
protected:
    // The base set-up has to come first, since it creates the scene and sets the root that the
    // clips and the controller are loaded from.
    void SetUp() override {
        LeafIngredientTest::SetUp();
        stage = &Build(R"(
            <object name="Stage">
              <object name="Dancer"><Animator controller="animators/Bowing"/><Animation clip="animations/Bow" clips="animations/Idle"/></object>
              <object name="Bow"><PlayAnimationIngredient animator="../Dancer" animationClip="animations/Bow" animatorLayer="0"/></object>
              <object name="Legacy"><PlayLegacyAnimationIngredient legacyAnimation="../Dancer" animationClip="animations/Idle"/></object>
              <object name="Default"><PlayLegacyAnimationIngredient legacyAnimation="../Dancer"/></object>
              <object name="Mood"><SetAnimatorFloatParameterIngredient animator="../Dancer" parameterName="mood" parameterValue="0.75"/></object>
            </object>)");
        animator = &Get<engine::Animator>(*stage, "Dancer");
        animation = &Get<engine::Animation>(*stage, "Dancer");
    }

    // These point into the stage built for the current test and own nothing; SetUp fills them anew
    // each time.
    engine::GameObject* stage = nullptr;
    engine::Animator* animator = nullptr;
    engine::Animation* animation = nullptr;
};

// Prepare sets the trigger and Use only watches the state. The test moves the animator itself,
// which lets it stop before the state is entered, inside it and after its end.
TEST_F(AnimationLeafTest, PlayAnimationTriggersTheStateAndWaitsUntilItHasPlayed) {
    auto& bow = Get<PlayAnimationIngredient>(*stage, "Bow");
    bow.Prepare();
    EXPECT_TRUE(animator->GetTrigger("Bow"));
    // Not yet being in the state must not be taken for having finished it.
    EXPECT_EQ(bow.Use(TICK), CookbookStatus::Running) << "the animator has not moved yet";

    // This advance lets the animator take the trigger and enter Bow; the later one of 0.5 carries
    // the state past its end.
    animator->Advance(0.1f);
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Bow"));
    EXPECT_EQ(bow.Use(TICK), CookbookStatus::Running) << "started and still playing";

    animator->Advance(0.5f);
    EXPECT_EQ(bow.Use(TICK), CookbookStatus::Success);

    bow.Prepare();
    EXPECT_TRUE(animator->GetTrigger("Bow")) << "a state that has ended is triggered again";
}

// Unlike PlayAnimationIngredient, this step leaves Prepare without effect on the animation and
// starts the clip in the first Use.
TEST_F(AnimationLeafTest, PlayLegacyAnimationPlaysOnItsFirstUseAndWaitsForTheEnd) {
    auto& legacy = Get<PlayLegacyAnimationIngredient>(*stage, "Legacy");
    legacy.Prepare();
    EXPECT_FALSE(animation->isPlaying()) << "nothing plays before the first use";
    EXPECT_EQ(legacy.Use(TICK), CookbookStatus::Running);
    EXPECT_TRUE(animation->IsPlaying("Idle"));
    EXPECT_EQ(legacy.Use(TICK), CookbookStatus::Running);
    // Stopping from outside ends the wait as well, as the step then finds the clip no longer
    // playing.
    animation->Stop();
    EXPECT_EQ(legacy.Use(TICK), CookbookStatus::Success);

    auto& fallback = Get<PlayLegacyAnimationIngredient>(*stage, "Default");
    fallback.Prepare();
    EXPECT_EQ(fallback.Use(TICK), CookbookStatus::Running);
    // Bow is the clip named by the Animation component's own clip attribute.
    EXPECT_TRUE(animation->IsPlaying("Bow")) << "without a clip the default one plays";
    animation->Advance(1.0f);
    EXPECT_EQ(fallback.Use(TICK), CookbookStatus::Success) << "a Once clip stops at its end";
}

TEST_F(AnimationLeafTest, SetAnimatorFloatParameterSetsItAndSucceeds) {
    auto& mood = Get<Ingredient>(*stage, "Mood");
    mood.Prepare();
    EXPECT_EQ(mood.Use(TICK), CookbookStatus::Success);
    // 0.75 has an exact binary form, so the value can be compared without a tolerance.
    EXPECT_EQ(animator->GetFloat("mood"), 0.75f);
}

}  // namespace
}  // namespace tarnwick
