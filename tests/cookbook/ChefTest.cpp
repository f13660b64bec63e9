// The chef's queue: two recipes at most, the abort flag, callbacks that belong to the recipe and
// may cook again, failures reported through completion, re-cooking from the first step, the
// recipe's gathering and switching itself off, and chefs that cook by recipe name.

#include "cookbook/AnimatorEventChef.h"
#include "cookbook/AnimatorEventPlayRecipe.h"
#include "cookbook/Chef.h"
#include "cookbook/CookbookFixture.h"
#include "cookbook/CookbookStatus.h"
#include "cookbook/Recipe.h"
#include "platform/core/GameObject.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/ComponentRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

using engine::LogLevel;
using testing::journal;
using testing::ScriptedIngredient;

// A chef "Kitchen" with recipes A, B and C, each of one scripted step (A runs until told
// otherwise, B and C succeed at once), and a log of callbacks as "<recipe>.<callback>".
class ChefTest : public testing::CookbookFixture {
protected:
    // The base set-up runs before Build is used. The markup nests each step under its recipe and
    // each recipe under the chef, so a test reaches a step by a path such as "B/BStep". The
    // pointers kept here are borrowed; the scene owns the objects.
    void SetUp() override {
        CookbookFixture::SetUp();
        kitchen = &Build(R"(
            <object name="Kitchen"><Chef/>
              <object name="A"><Recipe/><object name="AStep"><ScriptedIngredient answers="R"/></object></object>
              <object name="B"><Recipe/><object name="BStep"><ScriptedIngredient answers="S"/></object></object>
              <object name="C"><Recipe/><object name="CStep"><ScriptedIngredient answers="S"/></object></object>
            </object>)");
        chef = &Get<Chef>(*kitchen);
    }

    // Looks the recipe up afresh by its child name, so it must not be used for a dish that a test
    // has destroyed.
    Recipe* Dish(const std::string& name) { return &Get<Recipe>(*kitchen, name); }
    // The callback holds its own copy of the text but only a pointer to the fixture. Since events
    // grows in firing order, one comparison of the whole list checks order, count and absence of
    // callbacks together.
    Chef::Callback Note(const std::string& what) {
        return [this, what] { events.push_back(what); };
    }
    // Front of the queue first. Every entry is dereferenced for its name, so this must not be
    // called while a destroyed recipe may still be queued.
    std::vector<std::string> Queue() const {
        std::vector<std::string> names;
        for (const auto& recipe : chef->recipesQueue()) {
            names.push_back(recipe->gameObject().name());
        }
        return names;
    }

    engine::GameObject* kitchen = nullptr;
    Chef* chef = nullptr;
    std::vector<std::string> events;
};

using Names = std::vector<std::string>;

TEST_F(ChefTest, HoldsTwoRecipesAndRefusesAThirdWithoutTheAbortFlag) {
    engine::LogCapture log;
    // The last argument is the abort flag. With false, Cook only appends or refuses, and leaves
    // the recipe at the front alone.
    EXPECT_TRUE(chef->Cook(Dish("A"), Note("A.completed"), false));
    EXPECT_TRUE(chef->Cook(Dish("B"), Note("B.completed"), false));
    EXPECT_FALSE(chef->CanCook());

    EXPECT_FALSE(chef->Cook(Dish("C"), Note("C.completed"), false));
    // The capture has to exist before the refused Cook, or the warning would not be in it.
    EXPECT_TRUE(log.Contains(
        LogLevel::Warning,
        "Kitchen can't cook recipe C because there are too many recipes in the queue"));
    EXPECT_EQ(Queue(), (Names{"A", "B"}));
    // The refusal comes before the callbacks are stored. Otherwise C would carry a completion
    // callback for a cooking that was turned down.
    EXPECT_FALSE(Dish("C")->onRecipeCompleted) << "a refused recipe keeps its callbacks";

    // B needs a single tick once it is at the front, so five ticks would reveal it if the chef ran
    // waiting recipes beside A.
    RunFixedTicks(5);
    EXPECT_TRUE(events.empty()) << "A runs on and B waits behind it";
    EXPECT_TRUE(Dish("A")->IsCooking());
    EXPECT_FALSE(Dish("B")->IsCooking());
}

TEST_F(ChefTest, AbortFlagAbortsTheFrontRecipeAndTheWaitingOneRunsBeforeTheNew) {
    ASSERT_TRUE(chef->Cook(Dish("A"), Note("A.completed"), Note("A.aborted"), false));
    ASSERT_TRUE(chef->Cook(Dish("B"), Note("B.completed"), false));
    RunFixedTicks(2);
    ASSERT_TRUE(Dish("A")->IsCooking());

    // Leaving the flag out means abort. The queue goes from A, B to B when A is taken out, and
    // then to B, C. All of this happens inside Cook, which is why the checks below need no tick.
    EXPECT_TRUE(chef->Cook(Dish("C"), Note("C.completed")));
    EXPECT_EQ(events, (Names{"A.aborted"}));
    EXPECT_FALSE(Dish("A")->IsCooking());
    EXPECT_EQ(Queue(), (Names{"B", "C"}));

    // One tick for B and one for C, as both succeed at their first use.
    RunFixedTicks(2);
    EXPECT_EQ(events, (Names{"A.aborted", "B.completed", "C.completed"}))
        << "each finished recipe leaves the queue; the next starts on the following tick";
}

TEST_F(ChefTest, AbortFlagOnAnEmptyChefQueuesTheRecipe) {
    // Both calls must accept an empty queue and leave the chef able to cook afterwards.
    chef->AbortRecipe();
    chef->StopCurrentRecipe();
    EXPECT_TRUE(chef->Cook(Dish("B"), Note("B.completed")));
    EXPECT_EQ(Queue(), (Names{"B"}));
    // The recipe starts and completes within the first tick after Cook; queueing costs no extra
    // tick.
    EXPECT_EQ(TicksUntil([this] { return !events.empty(); }), 1);
}

TEST_F(ChefTest, StopCurrentRecipeRemovesTheFrontWithoutACallback) {
    ASSERT_TRUE(chef->Cook(Dish("A"), Note("A.completed"), Note("A.aborted"), false));
    ASSERT_TRUE(chef->Cook(Dish("B"), Note("B.completed"), false));
    RunFixedTicks(1);

    // Unlike the abort flag, this reports nothing: A was given an abort callback, and the log at
    // the end of the test holds just B's completion.
    chef->StopCurrentRecipe();
    EXPECT_EQ(Queue(), (Names{"B"}));
    EXPECT_FALSE(Dish("A")->IsCooking());
    RunFixedTicks(1);
    EXPECT_EQ(events, (Names{"B.completed"}));
}

// The chef treats a failed recipe as finished: it calls the completion callback rather than the
// abort one and takes the recipe off its queue. A caller cannot tell success from failure by the
// callback alone.
TEST_F(ChefTest, FailingStepEndsTheRecipeThroughItsCompletionCallback) {
    engine::GameObject& root = Build(R"(
        <object name="Stove"><Chef/>
          <object name="Lamp"/>
          <object name="Dish"><Recipe/>
            <object name="Dim"><ActivateGameObjectIngredient targetGameObject="../../Lamp" active="false"/></object>
            <object name="Burn"><ScriptedIngredient answers="F"/></object>
            <object name="Serve"><ScriptedIngredient answers="S"/></object>
          </object>
        </object>)");
    Recipe& dish = Get<Recipe>(root, "Dish");
    ASSERT_TRUE(Get<Chef>(root).Cook(&dish, Note("completed"), Note("aborted"), true));

    // One tick covers both Dim and Burn, because a step that succeeds hands over to the next
    // within the same tick.
    RunFixedTicks(1);
    EXPECT_EQ(events, (Names{"completed"}));
    EXPECT_FALSE(root.Find("Lamp")->activeSelf()) << "the first step's effect remains";
    // A failure stops the recipe at that step, so the step behind it is not even called.
    EXPECT_EQ(Get<ScriptedIngredient>(root, "Dish/Serve").calls, 0);
    EXPECT_FALSE(dish.IsCooking());
    EXPECT_EQ(Get<Chef>(root).recipesQueue().Count(), 0);

    // The recipe itself answers Failure and keeps the failing step at its front.
    dish.StartCooking();
    // Here the recipe is driven by hand, without the chef, to see the status that the completion
    // callback hides. The argument is the length of one fixed tick in seconds.
    EXPECT_EQ(dish.Execute(0.02f), CookbookStatus::Failure);
    // Three steps were queued by StartCooking. Dim succeeded and left, so Burn and Serve remain: 3
    // - 1 = 2.
    ASSERT_EQ(dish.ingredientsQueue().Count(), 2);
    EXPECT_EQ(dish.ingredientsQueue().Peek().Get(), &Get<ScriptedIngredient>(root, "Dish/Burn"));
}

TEST_F(ChefTest, CookingAgainAfterAnAbortRestartsFromTheFirstStep) {
    engine::GameObject& root = Build(R"(
        <object name="Stove"><Chef/>
          <object name="Dish"><Recipe/>
            <object name="First"><ScriptedIngredient answers="S"/></object>
            <object name="Second"><ScriptedIngredient answers="R"/></object>
          </object>
        </object>)");
    Chef& stove = Get<Chef>(root);
    ASSERT_TRUE(stove.Cook(&Get<Recipe>(root, "Dish")));
    RunFixedTicks(2);
    // The first tick runs First to its end and goes straight on to Second, which answers Running.
    // The second tick uses Second again without preparing it, since Prepare comes once per run.
    const Names firstRun{"First.Prepare", "First.Use", "Second.Prepare", "Second.Use",
                         "Second.Use"};
    EXPECT_EQ(journal, firstRun);

    // The same recipe is at the front and still running, so this call aborts it and then queues it
    // anew. The steps are not told; they start over when the next tick prepares them.
    ASSERT_TRUE(stove.Cook(&Get<Recipe>(root, "Dish")));
    EXPECT_EQ(journal, firstRun) << "aborting does not touch the steps";
    RunFixedTicks(1);
    Names both = firstRun;
    both.insert(both.end(), {"First.Prepare", "First.Use", "Second.Prepare", "Second.Use"});
    EXPECT_EQ(journal, both);
}

TEST_F(ChefTest, CallbacksBelongToTheRecipeSoTheLaterCookDecidesBothRuns) {
    ASSERT_TRUE(chef->Cook(Dish("B"), Note("first"), false));
    // A recipe may stand in the queue twice, but it has one set of callbacks. This Cook overwrites
    // "first" before the first run has begun, so both runs report "second".
    ASSERT_TRUE(chef->Cook(Dish("B"), Note("second"), false));
    RunFixedTicks(2);
    EXPECT_EQ(events, (Names{"second", "second"}));
    EXPECT_EQ(Get<ScriptedIngredient>(*kitchen, "B/BStep").prepares, 2);
}

TEST_F(ChefTest, CallbacksMayCookAgainOnTheSameChef) {
    // Completion: B's callback queues C, which starts on the next tick.
    ASSERT_TRUE(chef->Cook(Dish("B"), [this] {
        events.push_back("B.completed");
        chef->Cook(Dish("C"), Note("C.completed"));
    }));
    // B completes on tick one and its callback queues C, which completes on tick two. The chef
    // must therefore cope with its queue changing while it is reporting a completion.
    EXPECT_EQ(TicksUntil([this] { return events.size() == 2; }), 2);
    EXPECT_EQ(events, (Names{"B.completed", "C.completed"}));

    // Abort: A's abort callback cooks with the abort flag on the same chef. The aborted recipe
    // has already left the queue, so nothing is aborted twice.
    events.clear();
    // A runs until it is aborted, so its completion callback is left empty.
    ASSERT_TRUE(chef->Cook(
        Dish("A"), {},
        [this] {
            events.push_back("A.aborted");
            chef->Cook(Dish("B"), Note("B.completed"));
        },
        false));
    RunFixedTicks(1);
    // Cook removes A and calls its abort callback before adding C. The callback finds an empty
    // queue and puts B in it; then the outer call appends C. Hence B stands before C, although C
    // was asked for first.
    ASSERT_TRUE(chef->Cook(Dish("C"), Note("C.completed")));
    EXPECT_EQ(events, (Names{"A.aborted"}));
    EXPECT_EQ(Queue(), (Names{"B", "C"}));
}

TEST_F(ChefTest, RecipeSwitchesItselfOffAtItsFirstFrameAndStillCooks) {
    engine::GameObject& root = Build(R"(
        <object name="Stove"><Chef/>
          <object name="Dish"><Recipe/>
            <object name="On"><ScriptedIngredient/></object>
            <object name="Off" active="false"><ScriptedIngredient/></object>
            <object name="Plain"/>
          </object>
        </object>)");
    Recipe& dish = Get<Recipe>(root, "Dish");
    EXPECT_TRUE(root.Find("Dish")->activeSelf());
    // Gathering is already done when Build returns, before any frame. It takes the step on the
    // switched-on child and passes over Off, which is inactive, and Plain, which has no
    // ingredient.
    ASSERT_EQ(dish.ingredients().size(), 1u);
    EXPECT_EQ(dish.ingredients()[0].Get(), &Get<ScriptedIngredient>(root, "Dish/On"));
    // Gathering also gives the step a link back to its recipe.
    EXPECT_EQ(dish.ingredients()[0]->recipe().Get(), &dish);

    RunFrames(1);
    EXPECT_FALSE(root.Find("Dish")->activeSelf());
    root.Find("Dish/Off")->SetActive(true);
    // The recipe's own object is inactive by now, yet it cooks, because the chef calls it directly
    // from its own tick.
    ASSERT_TRUE(Get<Chef>(root).Cook(&dish, Note("completed")));
    RunFixedTicks(1);
    EXPECT_EQ(events, (Names{"completed"}));
    EXPECT_EQ(journal, (Names{"On.Prepare", "On.Use"}))
        << "a step switched on after gathering is not added";
}

TEST_F(ChefTest, DestroyedRecipeIsDroppedFromTheQueue) {
    engine::LogCapture log;
    ASSERT_TRUE(chef->Cook(Dish("A"), Note("A.completed"), false));
    ASSERT_TRUE(chef->Cook(Dish("B"), Note("B.completed"), false));
    // A is destroyed while still at the front and before it has started. The chef has to notice
    // the dead reference, drop it with a warning and go on to B; neither of A's callbacks is
    // called.
    engine::Object::DestroyImmediate(kitchen->Find("A"));

    RunFixedTicks(2);
    EXPECT_EQ(events, (Names{"B.completed"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Kitchen: a queued recipe is gone"));
}

class AnimatorEventChefTest : public testing::CookbookFixture {
protected:
    // The recipes under Own that have a step run on without end, so they stay in the queue for
    // inspection. Hidden is inactive and Prop has no recipe, which gives the name lookup two
    // children to leave out.
    void SetUp() override {
        CookbookFixture::SetUp();
        root = &Build(R"(
            <object name="Stage">
              <AnimatorEventPlayRecipe animatorEventChef="Own" foreignAnimatorEventChef="Foreign"/>
              <object name="Own"><AnimatorEventChef/>
                <object name="Bow"><Recipe/><object name="Step"><ScriptedIngredient answers="R"/></object></object>
                <object name="Wave"><Recipe/><object name="Step"><ScriptedIngredient answers="R"/></object></object>
                <object name="Hidden" active="false"><Recipe/></object>
                <object name="Prop"/>
              </object>
              <object name="Foreign"><AnimatorEventChef/>
                <object name="Curtain"><Recipe/></object>
              </object>
            </object>)");
        own = &Get<AnimatorEventChef>(*root, "Own");
        foreign = &Get<AnimatorEventChef>(*root, "Foreign");
    }

    // The count is checked before Peek, so an empty queue gives "none" instead of being read.
    static std::string Front(const Chef& chef) {
        return chef.recipesQueue().Count() == 0 ? "none"
                                                : chef.recipesQueue().Peek()->gameObject().name();
    }

    engine::GameObject* root = nullptr;
    AnimatorEventChef* own = nullptr;
    AnimatorEventChef* foreign = nullptr;
};

TEST_F(AnimatorEventChefTest, KnowsItsSwitchedOnChildRecipesByName) {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : own->recipes()) {
        EXPECT_EQ(recipe->gameObject().name(), name);
        names.push_back(name);
    }
    // Hidden is missing because its object is switched off when the chef collects its recipes.
    EXPECT_EQ(names, (std::vector<std::string>{"Bow", "Wave"}));
}

TEST_F(AnimatorEventChefTest, CooksByNameAbortingTheCurrentRecipeAndLogsUnknownNames) {
    engine::LogCapture log;
    own->CookRecipeByName("Bow");
    own->CookRecipeByName("Wave");
    // Cooking by name uses the abort behaviour: Wave pushes Bow out instead of waiting behind it,
    // so one entry is left, not two.
    EXPECT_EQ(own->recipesQueue().Count(), 1);
    EXPECT_EQ(Front(*own), "Wave");

    // The name is looked up before anything is aborted, so an unknown name costs an error line and
    // leaves Wave cooking.
    own->CookRecipeByName("Hidden");
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "AnimatorEventChef Own doesn't have a recipe called Hidden"));
    EXPECT_EQ(Front(*own), "Wave");
}

TEST_F(AnimatorEventChefTest, AnimationEventsCookThroughTheRegisteredMethods) {
    auto& player = Get<AnimatorEventPlayRecipe>(*root);
    const engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    // The methods are fetched by name, as animation events name them. Renaming or unregistering
    // one would break authored events without a compile error, and this lookup catches that.
    const engine::MethodInfo* playRecipe = registry.FindMethod(player, "PlayRecipe");
    const engine::MethodInfo* playForeign = registry.FindMethod(player, "PlayForeignRecipe");
    ASSERT_NE(playRecipe, nullptr);
    ASSERT_NE(playForeign, nullptr);

    // The first method goes to the chef in animatorEventChef and the second to the one in
    // foreignAnimatorEventChef, so each chef ends up with its own recipe.
    playRecipe->invoke(player, std::string("Bow"));
    playForeign->invoke(player, std::string("Curtain"));
    EXPECT_EQ(Front(*own), "Bow");
    EXPECT_EQ(Front(*foreign), "Curtain");
}

}  // namespace
}  // namespace tarnwick
