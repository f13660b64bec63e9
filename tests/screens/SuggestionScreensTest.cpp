// The suggestion and outcome screens: the option buttons with their costs, their effect chips
// over the shipped options in each setting, the mark of an option the money cannot pay, a tap on an
// option through real hit testing and the events it sends, the outcome's tiles in their fixed
// order, OK closing the outcome, and the one-tap guards of both screens.

#include "content/SuggestionOptionXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlModelManager.h"
#include "cookbook/SuggestionEntryChef.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/EExactEffects.h"
#include "screens/AdvisorsManager.h"
#include "screens/OptionEffectMark.h"
#include "screens/OptionParameterEntry.h"
#include "screens/ScreensFixture.h"
#include "screens/SuggestionButton.h"
#include "screens/SuggestionEntry.h"
#include "screens/SuggestionMenu.h"
#include "screens/SuggestionOptionSelectedEvent.h"
#include "screens/SuggestionResultEntry.h"
#include "services/UITextLocalizer.h"
#include "simulation/SuggestionEntryExitCompletedEvent.h"
#include "simulation/SuggestionResultEntryExitCompletedEvent.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace tarnwick {
namespace {

// Builds suggestions and options in memory from a set of modifiers, puts them on the main scene's
// menu and reads back what the player would see. ShowSuggestion and ShowResult both run 40 frames
// before handing over the entry, and the tests read or tap only after that. The chip and cost
// tests refill one live button through SetButton, so they also cover leftovers from the previous
// case. The tap and key tests run on until the event recorders have caught what the screens send,
// then compare models by pointer.
struct Modifiers {
    std::int32_t publicOpinion = 0;
    std::int32_t money = 0;
    std::int32_t growthRate = 0;
    std::int32_t capacity = 0;
    std::int32_t vaccine = 0;
};

// Modifiers left out of the braces at the call stay 0, which the screens treat as a parameter the
// option does not move. The shared pointer matters: the event tests check that the very same model
// object comes back.
std::shared_ptr<const SuggestionOptionXmlModel> Option(const std::string& textId, Modifiers m) {
    auto option = std::make_shared<SuggestionOptionXmlModel>();
    option->text = textId;
    option->publicOpinionModifier = m.publicOpinion;
    option->moneyModifier = m.money;
    option->growthRateModifier = m.growthRate;
    option->capacityModifier = m.capacity;
    option->vaccineModifier = m.vaccine;
    return option;
}

// Index 0 of the list is what button A shows and index 1 what button B shows; the event tests rely
// on that when they expect suggestionOptionsList[1] after a tap on B.
std::shared_ptr<const SuggestionXmlModel> Suggestion(Modifiers a, Modifiers b) {
    auto suggestion = std::make_shared<SuggestionXmlModel>();
    suggestion->id = 4999;
    suggestion->title = "Suggestion_PR_Masks_Title";
    suggestion->description = "Suggestion_PR_Masks_Text";
    suggestion->suggestionOptionsList = {Option("Suggestion_PR_Masks_A", a),
                                         Option("Suggestion_PR_Masks_B", b)};
    return suggestion;
}

class SuggestionScreensTest : public testing::ScreensFixture {
protected:
    // Looked up by path on each call and dereferenced unchecked, so the main scene must be loaded
    // and the path must match it.
    SuggestionMenu& menu() {
        return *Find("MainSceneRoot/UIMainCanvas/SuggestionMenu").GetComponent<SuggestionMenu>();
    }
    // The reference is to the entry the menu holds after the 40 frames. The menu drops its entry
    // on exit, so tests keep this reference instead of asking the menu again.
    SuggestionEntry& ShowSuggestion(const std::shared_ptr<const SuggestionXmlModel>& suggestion) {
        menu().ShowSuggestion(suggestion, Advisors({2001})[0]);
        RunFrames(40);
        return *menu().suggestionEntry;
    }
    SuggestionResultEntry& ShowResult(
        const std::shared_ptr<const SuggestionOptionXmlModel>& option) {
        // The result call takes only the option, so the advisor is set on the menu by hand: these
        // tests reach the outcome without showing a suggestion first. The OK test later expects
        // the menu to have cleared it.
        menu().advisorXmlModel = Advisors({2002})[0];
        AdvisorsManager::instance()->ShowAdvisorSuggestionResult(option);
        RunFrames(40);
        return *menu().suggestionResultEntry;
    }
    // Returns the tiles in the order the grid gives them, which the order test compares with its
    // table. The pointers belong to the scene and dangle once OK has destroyed the tiles.
    static std::vector<OptionParameterEntry*> Tiles(const SuggestionResultEntry& entry) {
        return entry.parametersGridLayoutGroup->gameObject()
            .GetComponentsInChildren<OptionParameterEntry>();
    }

    // The recorders keep every event received, so a guard that let a second press through would
    // show as a size of 2 rather than pass unseen.
    testing::EventRecorder<SuggestionOptionSelectedEvent> optionSelected;
    testing::EventRecorder<SuggestionEntryExitCompletedEvent> suggestionLeft;
    testing::EventRecorder<SuggestionResultEntryExitCompletedEvent> resultLeft;
};

// A gain shows without a plus sign here (250 gives "250"), unlike the outcome's tiles, where 5
// gives "+5". Option B stays at 0 in each round, so it must read as free whatever A costs.
TEST_F(SuggestionScreensTest, OptionButtonsShowTheirTextAndTheirMoneyCostOrFree) {
    struct Case {
        std::int32_t money;
        std::string shown;
    };
    for (const Case& c : {Case{-250, "-250"}, Case{250, "250"}, Case{0, Localized("FREE")}}) {
        SuggestionEntry& entry = ShowSuggestion(Suggestion({.money = c.money}, {.money = 0}));
        const SuggestionButton& a = *entry.buttonOptionA;
        EXPECT_EQ(TextOf(a.buttonCostText->gameObject()), c.shown) << c.money;
        EXPECT_EQ(TextOf(a.buttonText->gameObject()), Localized("Suggestion_PR_Masks_A"));
        EXPECT_FALSE(a.debugText->gameObject().activeSelf());
        EXPECT_EQ(TextOf(entry.title->gameObject()), Localized("Suggestion_PR_Masks_Title"));
        EXPECT_EQ(TextOf(entry.buttonOptionB->buttonCostText->gameObject()), Localized("FREE"));
        // No option is tapped, so nothing closes this entry; it is switched off by hand before the
        // next round shows its own.
        menu().suggestionEntry->gameObject().SetActive(false);
    }
}

// A chip as the test reads it: its marks counted with their direction (+2: two marks up), or
// its figure, and whether it has the colour of a change good for the player.
struct ChipShown {
    bool active = false;
    // Stays 0 for a hidden chip and for one that shows a figure, so a chip showing both marks and
    // a figure fails the comparison.
    int signedMarks = 0;
    std::string figure;
    // Has a meaning only while the chip is active; a hidden chip leaves it false, which does not
    // say the change is bad.
    bool good = false;
};

// Two marks with the increase sprite read as +2; two marks with another sprite read as -2.
// Direction and colour are taken from the first mark alone, so the other marks are counted but not
// compared with it.
ChipShown Read(const OptionEffectMark& chip) {
    ChipShown shown;
    shown.active = chip.gameObject().activeSelf();
    // A hidden chip may still hold marks or a figure from the option shown before it on the same
    // button. Returning the defaults here keeps those leftovers out of the result.
    if (!shown.active) {
        return shown;
    }
    const int marks = chip.ShownMarks();
    if (marks > 0) {
        const bool up = chip.firstMark->sprite() == chip.increaseSprite;
        shown.signedMarks = up ? marks : -marks;
        shown.good = chip.firstMark->color() == chip.goodColor;
    }
    // A figure has its own good colour, goodTextColor, so it is judged against that and not
    // against the colour of the marks.
    if (chip.valueText->gameObject().activeSelf()) {
        shown.figure = chip.valueText->text();
        shown.good = chip.valueText->color() == chip.goodTextColor;
    }
    return shown;
}

// The button's chips in the result screen's order: opinion, money, growth, beds, vaccine.
std::array<const OptionEffectMark*, 5> Chips(const SuggestionButton& button) {
    return {button.publicOpinionEffect.Get(), button.moneyEffect.Get(),
            button.growthRateEffect.Get(), button.capacityEffect.Get(), button.vaccineEffect.Get()};
}

// Must keep the same order as Chips: the tests pair chip i with modifier i, and a swap in one list
// alone would check a chip against another parameter.
std::array<std::int32_t, 5> ModifiersOf(const SuggestionOptionXmlModel& option) {
    return {option.publicOpinionModifier, option.moneyModifier, option.growthRateModifier,
            option.capacityModifier, option.vaccineModifier};
}

// Index of the growth rate in both Chips and ModifiersOf. It is the one parameter of the five
// whose rise is bad for the player, so the sweep needs to single it out.
constexpr std::size_t GROWTH = 2;

// The fixed cases pin the size steps, the sweep pins the rules that hold for any option. For 4001,
// option 1: money -30 falls in 10-30 and gives one mark down, opinion +3 in 3-4 gives two up,
// growth -2 gives two down. Beds +180 in 4047 is far above 80 and still stops at three marks.
TEST_F(SuggestionScreensTest, ShippedOptionsShowTheirEffectsAsMarksBySizeAndColour) {
    // Sizes: opinion 1-2, 3-4, 5+; money 10-30, 40-70, 80+; growth 1, 2, 3+; beds 10-30,
    // 40-70, 80+; vaccine 1, 2-3, 4+. Good: every rise but the growth rate's.
    struct Case {
        std::int32_t suggestionId;
        std::size_t option;
        std::array<int, 5> signedMarks;
    };
    const Case cases[] = {
        {4001, 1, {+2, -1, -2, 0, 0}},   // money -30, opinion +3, growth -2
        {4001, 0, {-2, +1, 0, 0, 0}},    // money +30, opinion -3
        {4036, 0, {-3, 0, 0, 0, +3}},    // opinion -8, vaccine +5
        {4037, 1, {0, -3, 0, 0, +3}},    // money -525, vaccine +6
        {4047, 1, {-1, -2, -1, +3, 0}},  // money -40, opinion -2, growth -1, beds +180
    };
    // This suggestion only brings a live button onto the screen; its own modifiers are all 0. The
    // options under test are then put on that button directly, with no need to show each
    // suggestion.
    SuggestionEntry& entry = ShowSuggestion(Suggestion({}, {}));
    SuggestionButton& button = *entry.buttonOptionA;
    for (const Case& c : cases) {
        const auto suggestion =
            XmlModelManager::instance().FindModel<SuggestionXmlModel>(c.suggestionId);
        ASSERT_NE(suggestion, nullptr) << c.suggestionId;
        // The mode is passed in, so the player's own setting plays no part, and without a money
        // figure no option can be marked as too dear.
        button.SetButton(*suggestion->suggestionOptionsList.at(c.option), EExactEffects::DIRECTION,
                         std::nullopt);
        const auto chips = Chips(button);
        for (std::size_t i = 0; i < chips.size(); ++i) {
            const ChipShown shown = Read(*chips[i]);
            EXPECT_EQ(shown.signedMarks, c.signedMarks[i]) << c.suggestionId << " chip " << i;
            // A 0 in the table stands for a hidden chip, not for a visible one without marks.
            EXPECT_EQ(shown.active, c.signedMarks[i] != 0) << c.suggestionId << " chip " << i;
        }
    }

    // Every shipped option: one chip for each parameter it moves, one to three marks the way
    // the parameter goes, in the colour of what it means for the player.
    int options = 0;
    for (const auto& suggestion : XmlModelManager::instance().FindModels<SuggestionXmlModel>()) {
        for (const auto& option : suggestion->suggestionOptionsList) {
            ++options;
            button.SetButton(*option, EExactEffects::DIRECTION, std::nullopt);
            const auto modifiers = ModifiersOf(*option);
            const auto chips = Chips(button);
            for (std::size_t i = 0; i < chips.size(); ++i) {
                const ChipShown shown = Read(*chips[i]);
                SCOPED_TRACE(std::to_string(suggestion->id) + " chip " + std::to_string(i));
                // Stops the test on a mismatch, because the checks below read marks and colour
                // that a hidden chip does not have.
                ASSERT_EQ(shown.active, modifiers[i] != 0);
                if (modifiers[i] == 0) {
                    continue;
                }
                EXPECT_GE(std::abs(shown.signedMarks), 1);
                EXPECT_LE(std::abs(shown.signedMarks), 3);
                EXPECT_EQ(shown.signedMarks > 0, modifiers[i] > 0);
                // The comparison with GROWTH turns the rule round for that one chip. Money +30:
                // true != false, good. Growth +2: true != true, not good. Growth -2: false !=
                // true, good.
                EXPECT_EQ(shown.good, (modifiers[i] > 0) != (i == GROWTH));
                EXPECT_TRUE(shown.figure.empty());
            }
        }
    }
    // With no models loaded the sweep would run zero times and pass; the count rules that out.
    EXPECT_GT(options, 100) << "the shipped content was swept";
}

// One option goes through the three modes on the same button. Opinion +3 gives two marks or "+3";
// growth +2 gives two marks or "+2" and is bad news in both; money -30 gives one mark, then no
// chip at all. Beds and vaccine are 0 and are left out of the comparison.
TEST_F(SuggestionScreensTest, TheExactEffectsSettingHidesTheEffectsOrShowsMarksOrFigures) {
    const auto option =
        Option("Suggestion_PR_Masks_A", {.publicOpinion = 3, .money = -30, .growthRate = 2});
    struct Case {
        EExactEffects mode = EExactEffects::DIRECTION;
        std::array<ChipShown, 3> opinionMoneyGrowth;
    };
    const Case cases[] = {
        {EExactEffects::OFF, {}},
        {EExactEffects::DIRECTION,
         {ChipShown{true, +2, "", true}, ChipShown{true, -1, "", false},
          ChipShown{true, +2, "", false}}},
        // The money's figure is the cost already: its chip goes.
        {EExactEffects::EXACT,
         {ChipShown{true, 0, "+3", true}, ChipShown{}, ChipShown{true, 0, "+2", false}}},
    };
    SuggestionEntry& entry = ShowSuggestion(Suggestion({}, {}));
    SuggestionButton& button = *entry.buttonOptionA;
    for (const Case& c : cases) {
        button.SetButton(*option, c.mode, std::nullopt);
        SCOPED_TRACE(ExactEffectsName(c.mode));
        const auto chips = Chips(button);
        for (std::size_t i = 0; i < 3; ++i) {
            const ChipShown shown = Read(*chips[i]);
            const ChipShown& expected = c.opinionMoneyGrowth[i];
            EXPECT_EQ(shown.active, expected.active) << i;
            EXPECT_EQ(shown.signedMarks, expected.signedMarks) << i;
            EXPECT_EQ(shown.figure, expected.figure) << i;
            if (expected.active) {
                EXPECT_EQ(shown.good, expected.good) << i;
            }
        }
        EXPECT_EQ(TextOf(button.buttonCostText->gameObject()), "-30") << "the cost always shows";
    }

    // Through the profile: the entry reads the player's setting when it fills its buttons.
    manager().localPlayer->playerSettings.exactEffects = EExactEffects::OFF;
    entry.gameObject().SetActive(false);
    SuggestionEntry& hidden = ShowSuggestion(Suggestion({.publicOpinion = 3}, {.vaccine = 2}));
    // Option B moves the vaccine by 2, so its chip would be visible in the other two modes.
    // Finding it hidden shows that the setting reached the button through the profile.
    for (const OptionEffectMark* chip : Chips(*hidden.buttonOptionB)) {
        EXPECT_FALSE(chip->gameObject().activeSelf());
    }
}

// An option is marked when its cost is above the money left, and a cost equal to it is still
// payable: -300 is marked against 299 but not against 300. Gains and free options stay unmarked
// even when the money is at or below 0, and without a money figure nothing is marked.
TEST_F(SuggestionScreensTest, AnOptionCostingMoreThanTheMoneyLeftIsMarked) {
    struct Case {
        std::int32_t money = 0;
        std::optional<std::int32_t> moneyLeft;
        bool marked = false;
    };
    // The last case guards the arithmetic: the cost 2147483648 does not fit in 32 bits, so
    // negating the modifier in that type would overflow. It is one more than the money left, hence
    // marked.
    const Case cases[] = {
        {-300, 299, true},
        {-300, 300, false},
        {-300, 0, true},
        {50, 0, false},
        {0, -20, false},
        {-10, std::nullopt, false},
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), true},
    };
    SuggestionEntry& entry = ShowSuggestion(Suggestion({}, {}));
    SuggestionButton& button = *entry.buttonOptionA;
    for (const Case& c : cases) {
        button.SetButton(*Option("Suggestion_PR_Masks_A", {.money = c.money}),
                         EExactEffects::DIRECTION, c.moneyLeft);
        SCOPED_TRACE(std::to_string(c.money) + " against " +
                     (c.moneyLeft ? std::to_string(*c.moneyLeft) : std::string("no game")));
        EXPECT_EQ(button.unaffordableLook->activeSelf(), c.marked);
        // Marked and unmarked cases follow each other on one button, so this also checks that the
        // override is taken off again and not only put on.
        EXPECT_EQ(button.buttonBackground->overrideSprite(),
                  c.marked ? button.unaffordableSprite : nullptr);
    }
    // If the sprite were null, the marked cases above would compare null with null and pass
    // without any look being set.
    EXPECT_NE(button.unaffordableSprite, nullptr);
}

// Two events are told apart here: the choice goes out within a frame of the tap, while the exit
// event comes only when the entry has finished leaving. Both must carry option B's model.
TEST_F(SuggestionScreensTest, TappingOptionBSendsItAtOnceAndAgainWhenTheScreenHasLeft) {
    const auto suggestion = Suggestion({.money = -100}, {.publicOpinion = 5});
    SuggestionEntry& entry = ShowSuggestion(suggestion);
    Screenshot("suggestion");
    Tap(entry.buttonOptionB->gameObject());
    RunFrames(1);
    ASSERT_EQ(optionSelected.received.size(), 1u);
    EXPECT_EQ(optionSelected.received[0]->suggestionOptionXmlModel,
              suggestion->suggestionOptionsList[1]);
    EXPECT_TRUE(suggestionLeft.received.empty()) << "the exit has only begun";
    // Taps during the exit, on either option, change nothing.
    Tap(entry.buttonOptionA->gameObject());
    Press(engine::NavigationKey::A);
    ASSERT_TRUE(RunUntil([&] { return !suggestionLeft.received.empty(); }));
    // The extra frames give a second exit event time to arrive before the count is checked;
    // stopping at the first one could miss it.
    RunFrames(30);
    ASSERT_EQ(suggestionLeft.received.size(), 1u);
    EXPECT_EQ(suggestionLeft.received[0]->selectedSuggestionOption,
              suggestion->suggestionOptionsList[1]);
    EXPECT_EQ(optionSelected.received.size(), 1u);
    EXPECT_FALSE(entry.gameObject().activeSelf()) << "the menu gave the entry back to its pool";
}

// The choice is made with the key alone, without a tap, and must go out within one frame as it
// does for a tap.
TEST_F(SuggestionScreensTest, TheRightArrowPicksTheSecondOption) {
    const auto suggestion = Suggestion({}, {.vaccine = 3});
    ShowSuggestion(suggestion);
    Press(engine::NavigationKey::Right);
    RunFrames(1);
    ASSERT_EQ(optionSelected.received.size(), 1u);
    EXPECT_EQ(optionSelected.received[0]->suggestionOptionXmlModel,
              suggestion->suggestionOptionsList[1]);
}

// Beds are left at 0 and get no tile, so four of the five parameters appear: opinion, money,
// growth rate, vaccine.
TEST_F(SuggestionScreensTest, TheOutcomeShowsOneNamedTileForEachChangeInItsFixedOrder) {
    SuggestionResultEntry& entry =
        ShowResult(Option("Suggestion_PR_Masks_A",
                          {.publicOpinion = 5, .money = -100, .growthRate = -3, .vaccine = 2}));
    Screenshot("suggestion_result");
    const std::vector<OptionParameterEntry*> tiles = Tiles(entry);
    // Must stop the test: the loop below runs over the tiles and indexes a table of four, so a
    // fifth tile would read past its end.
    ASSERT_EQ(tiles.size(), 4u);
    struct Tile {
        std::string value;
        GameParameter parameter;
        std::shared_ptr<const engine::Sprite> icon;
        // A pointer to member, as each tile carries its own arrow sprites: the table names the
        // field, and the loop reads it from the tile being checked.
        std::shared_ptr<const engine::Sprite> OptionParameterEntry::*arrow;
    };
    // A fall of the growth rate is good news: a teal arrow pointing down.
    const Tile expected[] = {
        {"+5", GameParameter::PublicOpinion, entry.publicOpinionSprite,
         &OptionParameterEntry::goodIncreaseSprite},
        {"-100", GameParameter::Money, entry.moneySprite, &OptionParameterEntry::badDecreaseSprite},
        {"-3", GameParameter::GrowthRate, entry.growRateSprite,
         &OptionParameterEntry::goodDecreaseSprite},
        {"+2", GameParameter::Vaccine, entry.vaccineSprite,
         &OptionParameterEntry::goodIncreaseSprite}};
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const OptionParameterEntry& tile = *tiles[i];
        SCOPED_TRACE(expected[i].value);
        EXPECT_EQ(TextOf(tile.modifierValueText->gameObject()), expected[i].value);
        EXPECT_EQ(TextOf(tile.modifierLabel->gameObject()),
                  Localized(TileLabelLocalizationId(expected[i].parameter)));
        EXPECT_EQ(tile.modifierIcon->sprite(), expected[i].icon);
        EXPECT_TRUE(tile.directionArrow->gameObject().activeSelf());
        // Without this, an arrow field that was never filled would match an image without a
        // sprite.
        ASSERT_NE(tile.*expected[i].arrow, nullptr);
        EXPECT_EQ(tile.directionArrow->sprite(), tile.*expected[i].arrow);
    }
    EXPECT_LT(ScreenCenter(tiles[0]->gameObject()).y, ScreenCenter(tiles[3]->gameObject()).y)
        << "the first tile is on top (screen y grows downward)";
}

// Asks ArrowFor directly for each parameter, including patients, which an option's modifiers
// cannot produce. The money change of 10 serves only to get a live tile with its sprites.
TEST_F(SuggestionScreensTest, ATilesArrowSaysWhetherTheChangeHelpsThePlayer) {
    const OptionParameterEntry& tile =
        *Tiles(ShowResult(Option("Suggestion_PR_Masks_A", {.money = 10}))).front();
    // The set drops duplicates, so a size of 4 proves that the arrows differ. If two were the same
    // sprite, the checks below could pass with the wrong arrow.
    const std::set<std::shared_ptr<const engine::Sprite>> arrows{
        tile.goodIncreaseSprite, tile.badIncreaseSprite, tile.goodDecreaseSprite,
        tile.badDecreaseSprite};
    EXPECT_EQ(arrows.size(), 4u) << "four different arrows";
    struct Case {
        GameParameter parameter;
        std::shared_ptr<const engine::Sprite> rise;
        std::shared_ptr<const engine::Sprite> fall;
    };
    // These two rows only carry a pair of arrows; the parameter actually asked about comes from
    // the table below.
    const Case riseHelps{GameParameter::Money, tile.goodIncreaseSprite, tile.badDecreaseSprite};
    const Case riseHurts{GameParameter::Money, tile.badIncreaseSprite, tile.goodDecreaseSprite};
    const std::pair<GameParameter, const Case*> table[] = {
        {GameParameter::Money, &riseHelps},      {GameParameter::PublicOpinion, &riseHelps},
        {GameParameter::Capacity, &riseHelps},   {GameParameter::Vaccine, &riseHelps},
        {GameParameter::GrowthRate, &riseHurts}, {GameParameter::Patients, &riseHurts}};
    for (const auto& [parameter, expected] : table) {
        SCOPED_TRACE(TileLabelLocalizationId(parameter));
        EXPECT_EQ(tile.ArrowFor(parameter, 7), expected->rise);
        EXPECT_EQ(tile.ArrowFor(parameter, -7), expected->fall);
        EXPECT_EQ(tile.ArrowFor(parameter, 0), nullptr);
    }
}

struct LabelCase {
    const char* languageId;
    // Written out as a literal, so that one name is checked against something other than the
    // Localized lookup used for the rest.
    const char* moneyName;
};

class TileLabelTest : public SuggestionScreensTest,
                      public ::testing::WithParamInterface<LabelCase> {
public:
    // googletest runs the constructor before SetUp and the test body, and GetParam already works
    // here, so the language is set before either of them starts.
    TileLabelTest() { languageId = GetParam().languageId; }
};

// The money name is checked first on the tile as the outcome built it. The same tile is then
// relabelled for each parameter, and the set would come out smaller if two parameters shared a
// name.
TEST_P(TileLabelTest, EveryParameterIsNamedOnItsTileInThePlayersLanguage) {
    OptionParameterEntry& tile =
        *Tiles(ShowResult(Option("Suggestion_PR_Masks_A", {.money = 10}))).front();
    EXPECT_EQ(TextOf(tile.modifierLabel->gameObject()), GetParam().moneyName);
    std::set<std::string> names;
    for (const GameParameter parameter : ALL_GAME_PARAMETERS) {
        tile.SetParameter(parameter, 1, nullptr);
        const std::string shown = TextOf(tile.modifierLabel->gameObject());
        EXPECT_EQ(shown, Localized(TileLabelLocalizationId(parameter)));
        names.insert(shown);
    }
    EXPECT_EQ(names.size(), ALL_GAME_PARAMETERS.size()) << "six different names";
}

INSTANTIATE_TEST_SUITE_P(Languages, TileLabelTest,
                         ::testing::Values(LabelCase{"English", "Money"},
                                           LabelCase{"Arabic", "المال"}),
                         [](const ::testing::TestParamInfo<LabelCase>& param) {
                             // The language id becomes part of the test's name, so it may hold
                             // only letters, digits and underscores.
                             return std::string(param.param.languageId);
                         });

TEST_F(SuggestionScreensTest, AnOptionThatChangesNothingShowsNoTile) {
    EXPECT_TRUE(Tiles(ShowResult(Option("Suggestion_PR_Masks_B", {}))).empty());
}

// Two taps and a Submit key arrive before any wait, so only the entry's own guard keeps the result
// down to one event.
TEST_F(SuggestionScreensTest, OkClosesTheOutcomeOnceDestroyingItsTiles) {
    const auto option = Option("Suggestion_PR_Masks_A", {.growthRate = -3, .capacity = 40});
    SuggestionResultEntry& entry = ShowResult(option);
    engine::GameObject& ok = *entry.gameObject().Find("Panel/Column/Ok");
    Tap(ok);
    Tap(ok);
    Press(engine::NavigationKey::Submit);
    ASSERT_TRUE(RunUntil([&] { return !resultLeft.received.empty(); }));
    RunFrames(30);
    ASSERT_EQ(resultLeft.received.size(), 1u);
    EXPECT_EQ(resultLeft.received[0]->selectedSuggestionOptionXmlModel, option);
    EXPECT_EQ(resultLeft.received[0]->suggestionResultEntry.Get(), &entry);
    EXPECT_TRUE(Tiles(entry).empty());
    // Checks the grid's children as well as the tile components, so an object left behind without
    // its tile is caught too.
    EXPECT_EQ(entry.parametersGridLayoutGroup->gameObject().childCount(), 0u);
    EXPECT_FALSE(entry.gameObject().activeSelf());
    EXPECT_FALSE(menu().suggestionResultEntry);
    EXPECT_EQ(menu().advisorXmlModel, nullptr);
}

// A valid suggestion first yields a working entry; the one-option suggestion is then given to that
// entry directly, so the exception must come from SetSuggestion itself.
TEST_F(SuggestionScreensTest, ASuggestionWithoutTwoOptionsIsRefused) {
    auto suggestion = std::make_shared<SuggestionXmlModel>();
    suggestion->id = 4998;
    suggestion->suggestionOptionsList = {Option("Suggestion_PR_Masks_A", {})};
    SuggestionEntry* entry = menu().CreateSuggestionEntry(Suggestion({}, {}), nullptr);
    ASSERT_NE(entry, nullptr);
    EXPECT_THROW(entry->SetSuggestion(suggestion, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace tarnwick
