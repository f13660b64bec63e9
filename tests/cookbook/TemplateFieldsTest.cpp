// Recipes as authored: every chef, recipe and step field loads from a template, the per-screen
// chefs carry exactly the recipe fields their screens name, and the registration is wired in.

#include "cookbook/CookbookComponents.h"
#include "cookbook/CookbookFixture.h"
#include "cookbook/CountedLoopIngredient.h"
#include "cookbook/DelayIngredient.h"
#include "cookbook/GenericDialogChef.h"
#include "cookbook/LerpImageColorIngredient.h"
#include "cookbook/RandomDelayIngredient.h"
#include "cookbook/ScaleObjectIngredient.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "shell/ComponentRegistration.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

using engine::Color;
using engine::Vector3;

// Builds small object trees from XML templates and checks them in two steps: first the loaded
// fields against the template's text, then the behaviour, by cooking the recipes and ticking until
// their completion callbacks fire. The parameterised cases generate one template per screen chef
// from a table and compare that table with the field list in the component registry. The last test
// works on the registry alone, which is a single instance shared by the whole process.
class TemplateFieldsTest : public testing::CookbookFixture {};

// Goes from loading to cooking on one tree: the enter recipe must finish before the exit recipe
// starts, because the checks between them read the panel as the enter recipe left it.
TEST_F(TemplateFieldsTest, RecipeBuiltFromATemplateLoadsItsFieldsAndCooks) {
    // References are paths that start at the object holding the component. The chef sits on
    // Dialog, so "Enter" is a direct child. From Fade, "../../../Panel" climbs through Appear and
    // Enter to Dialog, then goes down to Panel; Hide lies one level higher and needs only two
    // steps up.
    engine::GameObject& dialog = Build(R"(
        <object name="Dialog">
          <GenericDialogChef onEnterRecipe="Enter" onExitRecipe="Exit"/>
          <object name="Panel"><Image color="1,1,1,0"/></object>
          <object name="Enter"><Recipe/>
            <object name="Appear"><ParallelIngredient/>
              <object name="Fade"><LerpImageColorIngredient startColor="1,1,1,0" endColor="#ff000080" image="../../../Panel" lerpTime="0.1"/></object>
              <object name="Pop"><ScaleObjectIngredient targetTransform="../../../Panel" fromScale="0.5,0.5,1" toScale="1,1,1" speed="2" acceleration="0.5"/></object>
            </object>
            <object name="Settle"><CountedLoopIngredient times="2"/>
              <object name="Pause"><DelayIngredient delay="0.04"/></object>
              <object name="Jitter"><RandomDelayIngredient minSecDelay="0" maxSecDelay="0.02"/></object>
            </object>
          </object>
          <object name="Exit"><Recipe/>
            <object name="Hide"><ActivateGameObjectIngredient targetGameObject="../../Panel" active="false"/></object>
          </object>
        </object>)");
    auto& chef = Get<GenericDialogChef>(dialog);
    ASSERT_EQ(chef.onEnterRecipe.Get(), &Get<Recipe>(dialog, "Enter"));
    ASSERT_EQ(chef.onExitRecipe.Get(), &Get<Recipe>(dialog, "Exit"));
    auto& panel = Get<engine::Image>(dialog, "Panel");

    const auto& fade = Get<LerpImageColorIngredient>(dialog, "Enter/Appear/Fade");
    EXPECT_EQ(fade.startColor, (Color{1, 1, 1, 0}));
    // The hex form carries alpha in its last two digits: 80 is 128, so alpha loads as 128/255,
    // while the decimal form in startColor gives the channels as fractions.
    EXPECT_EQ(fade.endColor, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(fade.image.Get(), &panel);
    EXPECT_EQ(fade.lerpTime, 0.1f);
    const auto& pop = Get<ScaleObjectIngredient>(dialog, "Enter/Appear/Pop");
    EXPECT_EQ(pop.targetTransform.Get(), &panel.transform());
    EXPECT_EQ(pop.fromScale, (Vector3{0.5f, 0.5f, 1}));
    EXPECT_EQ(pop.toScale, Vector3::One());
    EXPECT_EQ(pop.speed, 2.0f);
    EXPECT_EQ(pop.acceleration, 0.5f);
    EXPECT_EQ(Get<CountedLoopIngredient>(dialog, "Enter/Settle").times, 2);
    EXPECT_EQ(Get<DelayIngredient>(dialog, "Enter/Settle/Pause").delay, 0.04f);
    EXPECT_EQ(Get<RandomDelayIngredient>(dialog, "Enter/Settle/Jitter").maxSecDelay, 0.02f);

    bool entered = false;
    ASSERT_TRUE(chef.Cook(chef.onEnterRecipe, [&entered] { entered = true; }));
    ASSERT_GT(TicksUntil([&entered] { return entered; }), 0);
    // Exact equality, with no tolerance: when the recipe reports completion, the lerp and the
    // scaling must have landed on their end values and not merely near them.
    EXPECT_EQ(panel.color(), (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(panel.transform().localScale(), Vector3::One());

    bool exited = false;
    ASSERT_TRUE(chef.Cook(chef.onExitRecipe, [&exited] { exited = true; }));
    // The exit recipe holds one ingredient that only switches an object off, so a single tick
    // completes it.
    EXPECT_EQ(TicksUntil([&exited] { return exited; }), 1);
    EXPECT_FALSE(panel.gameObject().activeSelf());
}

// The order of recipeFields matters: the test compares it as a vector with the declared fields, so
// a reordered declaration fails too.
struct ScreenChefCase {
    const char* chef;
    std::vector<std::string> recipeFields;
};

// GoogleTest finds this by argument-dependent lookup and prints the chef's name for a failed case
// instead of the struct's raw bytes.
void PrintTo(const ScreenChefCase& testCase, std::ostream* out) {
    *out << testCase.chef;
}

// WithParamInterface adds just the parameter to the fixture, which is already a test class;
// TestWithParam would bring in a second Test base.
class ScreenChefs : public testing::CookbookFixture,
                    public ::testing::WithParamInterface<ScreenChefCase> {};

// An empty list is a real case: HudChef must declare no fields, and its expected completion count
// is zero.
const ScreenChefCase screenChefCases[] = {
    {"AdvisorEntryChef",
     {"onEnterFirstRecipe", "onEnterSecondRecipe", "onEnterThirdRecipe", "onSelectedRecipe",
      "onDiscardedRecipe"}},
    {"SuggestionEntryChef", {"onEnterRecipe", "onExitRecipe"}},
    {"SuggestionResultEntryChef", {"onEnterRecipe", "onExitRecipe"}},
    {"NextDayEntryChef", {"onEnterRecipe", "onExitRecipe"}},
    {"GameOverEntryChef", {"onEnterRecipe", "onExitRecipe"}},
    {"GenericDialogChef", {"onEnterRecipe", "onExitRecipe"}},
    {"TutorialDialogChef", {"onEnterRecipe", "onExitRecipe"}},
    {"PrivacyDialogChef", {"onEnterRecipe", "onExitRecipe"}},
    {"LoadingPanelChef", {"enterRecipe", "exitRecipe", "briefEnterRecipe", "briefExitRecipe"}},
    {"LogoSceneChef", {"enterLogoRecipe", "briefLogoRecipe"}},
    {"MainSceneChef", {"skyChangeToNightRecipe", "skyChangeToDayRecipe"}},
    {"CinematicMenuChef", {"playCinematicRecipe"}},
    {"CreditsMenuChef", {"playCreditsRecipe"}},
    {"HudChef", {}},
};

TEST_P(ScreenChefs, DeclareExactlyTheirRecipeFieldsAndCook) {
    const ScreenChefCase& testCase = GetParam();
    std::string attributes;
    std::string recipes;
    // Each field name doubles as the name of a child object with an empty recipe. For
    // CinematicMenuChef this gives the attribute playCinematicRecipe="playCinematicRecipe" and a
    // child object of that name.
    for (const std::string& field : testCase.recipeFields) {
        attributes += " " + field + "=\"" + field + "\"";
        recipes += "<object name=\"" + field + "\"><Recipe/></object>";
    }
    engine::GameObject& screen = Build("<object name=\"Screen\"><" + std::string(testCase.chef) +
                                       attributes + "/>" + recipes + "</object>");
    const engine::ComponentType* type =
        engine::ComponentRegistry::Instance().Find(std::string_view(testCase.chef));
    ASSERT_NE(type, nullptr);

    std::vector<std::string> declared;
    const Chef& chef = Get<Chef>(screen);
    for (const engine::FieldInfo& field : type->fields()) {
        declared.push_back(field.name);
        // Formatting a reference yields the path of its target, so "Screen/onExitRecipe" shows
        // that the field was bound to its own child and not to a neighbour's.
        EXPECT_EQ(field.format(chef), "Screen/" + field.name);
    }
    EXPECT_EQ(declared, testCase.recipeFields);

    int completions = 0;
    for (const std::string& field : testCase.recipeFields) {
        ASSERT_TRUE(
            Get<Chef>(screen).Cook(&Get<Recipe>(screen, field), [&completions] { ++completions; }));
        // One tick is enough for an empty recipe to complete, so each one ends before the next is
        // cooked.
        RunFixedTicks(1);
    }
    EXPECT_EQ(completions, static_cast<int>(testCase.recipeFields.size()));
}

INSTANTIATE_TEST_SUITE_P(Chefs, ScreenChefs, ::testing::ValuesIn(screenChefCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.chef); });

// Repeated registration must be harmless, including the cookbook's own registration after the one
// that already covers it.
TEST_F(TemplateFieldsTest, GameRegistrationIncludesTheCookbookAndMayRunTwice) {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    RegisterAllComponents(registry);
    RegisterAllComponents(registry);
    RegisterCookbookComponents(registry);
    for (const char* name : {"Chef", "Recipe", "AnimatorEventChef", "SequenceIngredient",
                             "CookForeignRecipeIngredient", "PlayAnimationIngredient"}) {
        EXPECT_TRUE(registry.IsRegistered(name)) << name;
    }
}

}  // namespace
}  // namespace tarnwick
