// The game's record kinds read from one small content document: every field from its
// attribute (note the attributes whose names differ from the fields), and the defaults of an
// element without attributes.

#include "ContentTestSupport.h"
#include "content/AdvisorXmlModel.h"
#include "content/ContentErrors.h"
#include "content/FutureProjectionXmlModel.h"
#include "content/GameOverXmlModel.h"
#include "content/GamePhaseDurationConditionXmlModel.h"
#include "content/GamePhaseXmlModel.h"
#include "content/GameSessionXmlModel.h"
#include "content/GameStoryXmlModel.h"
#include "content/GenericDialogXmlModel.h"
#include "content/LocalizationXmlModel.h"
#include "content/SuggestionXmlModel.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>

namespace tarnwick {
namespace {

using testing::ContentTest;
using ::testing::ElementsAre;

// One document shared by most tests. Neighbouring attributes hold different values, so a field
// read from the wrong attribute shows up. The texts "oops" and "lots" are deliberately not
// numbers: they must leave the load running and give the field's default.
constexpr const char* CONTENT = R"(<content>
    <gameSession id="100" initialPatients="1" initialCapacity="2" initialGrowthRate="3"
        initialMoney="4" initialPublicOpinion="5" initialVaccineDevelopment="6"
        initialTutorialPatients="7" initialTutorialCapacity="8" initialTutorialGrowthRate="9"
        initialTutorialMoney="10" initialTutorialPublicOpinion="11"
        initialTutorialVaccineDevelopment="12" nextDayMoneyIncrement="13"
        nextDayVaccineIncrement="14" nextDayGrowthRateIncrement="15"
        publicOpinionWarningThreshold="16" moneyWarningThreshold="17"
        capacityWarningThreshold="0.85" nextDayPublicOpinionIncrement="18"
        nextDayCapacityIncrement="19"/>
    <projection id="101" phase1FinalDay="20" phase2FinalDay="50" phase1GrowthDelta="1"
        phase2GrowthDelta="2" phase3GrowthDelta="3" phase1CapacityDelta="4"
        phase2CapacityDelta="5" phase3CapacityDelta="6"/>
    <advisor id="2001" name="ADVISOR_DOCTOR" portraitSprite="p" portraitFullSprite="pf"
        iconSprite="i" portraitBackgroundSprite="pb" bubbleSprite="b"
        suggestionBackgroundSprite="sb" suggestionResultBackgroundSprite="srb"
        presentation="ADVISOR_DOCTOR_INTRO"/>
    <suggestion id="3001" advisorId="2001" title="S_TITLE" description="S_TEXT">
        <suggestionOptions>
            <suggestionOption text="S_A" money="-20" capacity="5" publicOpinion="-3"
                growthRate="-2" vaccine="4" startStoryId="10" stopStoryId="-1"/>
            <suggestionOption text="S_B" money="oops"/>
        </suggestionOptions>
        <requirements><gamePhaseRequirement><phaseId>1</phaseId></gamePhaseRequirement></requirements>
    </suggestion>
    <gameStory id="10" name="lockdown"/>
    <gamePhase id="1" name="Outbreak" description="first wave" nextPhaseId="2"
        musicAudioClip="Audio/Music/outbreak" musicVolume="0.5" nextDayGrowthRateIncrement="2"
        nextDayCapacityIncrement="-10" nextDayMoneyIncrement="lots">
        <endConditions><gamePhaseDurationCondition days="5"/></endConditions>
    </gamePhase>
    <genericDialog id="5001" title="QUIT_TITLE" message="QUIT_TEXT" buttons="2"/>
    <gameOver id="6000" winTitle="a" winDescription="b" winButton="c" loseCapacityTitle="d"
        loseCapacityDescription="e" loseMoneyTitle="f" loseMoneyDescription="g"
        losePublicOpinionTitle="h" losePublicOpinionDescription="i" loseButton="j"/>
    <localization id="7001" name="Deutsch" languageId="German" useLatinFont="true" rtl="True"
        fontFamily="fonts/NotoSans">
        <tag>German</tag><tag>de</tag>
    </localization>
</content>)";

// ContentTest gives each test an empty registry and a filled element-name table, so a test has
// only to load its own document.
class GameContentRecordsTest : public ContentTest {
protected:
    // The check is non-fatal because GoogleTest's ASSERT macros return without a value and so
    // cannot be used in a function that returns one. A missing record therefore comes back as
    // null, and a test that goes on to read it should assert first.
    template <typename T>
    std::shared_ptr<const T> Loaded(std::int32_t id) {
        auto model = registry().FindModel<T>(id);
        EXPECT_NE(model, nullptr) << "no record " << id;
        return model;
    }

    // The record read from a lone element without attributes, registered under id 0.
    template <typename T>
    std::shared_ptr<const T> Bare(const std::string& elementName) {
        // Clears the registry first, because an element without an id is registered under 0 and
        // several calls in one test would otherwise pile up records with that id. Records returned
        // by earlier calls stay valid, since the caller shares their ownership.
        registry().UnregisterAllModels();
        registry().LoadXml("<content><" + elementName + "/></content>");
        return Loaded<T>(0);
    }
};

// The whole numbers run from 1 to 19 without a repeat, so two swapped attributes cannot cancel
// out. The numbers follow the document, which is why the last two increments, 18 and 19, come
// after the warning thresholds.
TEST_F(GameContentRecordsTest, SessionTuningReadsEveryValue) {
    registry().LoadXml(CONTENT);
    const auto session = Loaded<GameSessionXmlModel>(100);
    ASSERT_NE(session, nullptr);

    EXPECT_EQ(session->initialPatients, 1);
    EXPECT_EQ(session->initialCapacity, 2);
    EXPECT_EQ(session->initialGrowthRate, 3);
    EXPECT_EQ(session->initialMoney, 4);
    EXPECT_EQ(session->initialPublicOpinion, 5);
    EXPECT_EQ(session->initialVaccineDevelopment, 6);
    EXPECT_EQ(session->initialTutorialPatients, 7);
    EXPECT_EQ(session->initialTutorialCapacity, 8);
    EXPECT_EQ(session->initialTutorialGrowthRate, 9);
    EXPECT_EQ(session->initialTutorialMoney, 10);
    EXPECT_EQ(session->initialTutorialPublicOpinion, 11);
    EXPECT_EQ(session->initialTutorialVaccineDevelopment, 12);
    EXPECT_EQ(session->nextDayMoneyIncrement, 13);
    EXPECT_EQ(session->nextDayVaccineIncrement, 14);
    EXPECT_EQ(session->nextDayGrowthRateIncrement, 15);
    EXPECT_EQ(session->publicOpinionWarningThreshold, 16);
    EXPECT_EQ(session->moneyWarningThreshold, 17);
    // 0.85 has no exact binary form, so the comparison allows for rounding.
    EXPECT_FLOAT_EQ(session->capacityWarningThreshold, 0.85F);
    EXPECT_EQ(session->nextDayPublicOpinionIncrement, 18);
    EXPECT_EQ(session->nextDayCapacityIncrement, 19);
    // The set gathers the five nextDay fields, which lie apart in the record: 13, 14 and 15 from
    // before the thresholds, 18 and 19 from around and after them.
    EXPECT_EQ(session->NightlyIncrements(), (NightlyIncrementSet{.money = 13,
                                                                 .vaccineDevelopment = 14,
                                                                 .growthRate = 15,
                                                                 .publicOpinion = 18,
                                                                 .capacity = 19}));
}

// An increment the phase leaves out, or gives as something other than a number, has to stay
// distinct from 0, because 0 would be a real override that stops the nightly change.
TEST_F(GameContentRecordsTest, APhaseOverridesOnlyTheNightlyIncrementsItGivesAsNumbers) {
    registry().LoadXml(CONTENT);
    const auto phase = Loaded<GamePhaseXmlModel>(1);
    ASSERT_NE(phase, nullptr);
    EXPECT_EQ(phase->nextDayGrowthRateIncrement, 2);
    EXPECT_EQ(phase->nextDayCapacityIncrement, -10);
    EXPECT_EQ(phase->nextDayMoneyIncrement, std::nullopt) << "not a number";
    EXPECT_EQ(phase->nextDayVaccineIncrement, std::nullopt);
    // The same numbers as the session record in CONTENT, written out here so that the test depends
    // on the phase alone.
    const NightlyIncrementSet session{.money = 13,
                                      .vaccineDevelopment = 14,
                                      .growthRate = 15,
                                      .publicOpinion = 18,
                                      .capacity = 19};
    // Growth goes from 15 to 2 and capacity from 19 to -10. Money keeps 13 because "lots" gave no
    // value, and vaccine and public opinion keep 14 and 18 because the phase does not mention
    // them.
    EXPECT_EQ(phase->OverrideNightlyIncrements(session),
              (NightlyIncrementSet{.money = 13,
                                   .vaccineDevelopment = 14,
                                   .growthRate = 2,
                                   .publicOpinion = 18,
                                   .capacity = -10}));
}

// Checks each side of both stage borders. Despite their names, the final days 20 and 50 already
// belong to the following stage.
TEST_F(GameContentRecordsTest, TheProjectionReadsItsStagesAndPicksADayStageByStage) {
    registry().LoadXml(CONTENT);
    const auto projection = Loaded<FutureProjectionXmlModel>(101);
    ASSERT_NE(projection, nullptr);
    struct Case {
        std::int32_t day;
        std::int32_t growthDelta;
        std::int32_t capacityDelta;
    };
    // Day 19 still gives the first stage's 1 and 4. Days 20 and 49 are the two ends of the second
    // stage with 2 and 5, and day 50 opens the third with 3 and 6.
    for (const Case& c : {Case{19, 1, 4}, Case{20, 2, 5}, Case{49, 2, 5}, Case{50, 3, 6}}) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(projection->GetPredictedGrowthDeltaForDay(c.day), c.growthDelta);
        EXPECT_EQ(projection->GetPredictedCapacityDeltaForDay(c.day), c.capacityDelta);
    }
    // A projection without attributes predicts no change. Bare empties the registry, but the
    // record loaded above is still held by its pointer.
    const auto bare = Bare<FutureProjectionXmlModel>("projection");
    EXPECT_EQ(bare->GetPredictedGrowthDeltaForDay(1), 0);
    EXPECT_EQ(bare->GetPredictedCapacityDeltaForDay(1), 0);
}

// Each sprite has its own short text, so look-alike names such as portraitSprite and
// portraitFullSprite cannot be mixed up unnoticed.
TEST_F(GameContentRecordsTest, AdvisorReadsItsNameSpritesAndPresentation) {
    registry().LoadXml(CONTENT);
    const auto advisor = Loaded<AdvisorXmlModel>(2001);
    ASSERT_NE(advisor, nullptr);

    EXPECT_EQ(advisor->name, "ADVISOR_DOCTOR");
    EXPECT_EQ(advisor->portraitSprite, "p");
    EXPECT_EQ(advisor->portraitFullSprite, "pf");
    EXPECT_EQ(advisor->iconSprite, "i");
    EXPECT_EQ(advisor->portraitBackgroundSprite, "pb");
    EXPECT_EQ(advisor->bubbleSprite, "b");
    EXPECT_EQ(advisor->suggestionBackgroundSprite, "sb");
    EXPECT_EQ(advisor->suggestionResultBackgroundSprite, "srb");
    EXPECT_EQ(advisor->presentation, "ADVISOR_DOCTOR_INTRO");
}

// Options and requirements are reached through their suggestion and cannot be looked up in the
// registry, so the test checks both that the suggestion holds them and that the registry does not.
TEST_F(GameContentRecordsTest, SuggestionOwnsItsOptionsAndRequirementsWhichAreNotRegistered) {
    registry().LoadXml(CONTENT);
    const auto suggestion = Loaded<SuggestionXmlModel>(3001);
    ASSERT_NE(suggestion, nullptr);

    EXPECT_EQ(suggestion->advisorId, 2001);
    EXPECT_EQ(suggestion->title, "S_TITLE");
    EXPECT_EQ(suggestion->description, "S_TEXT");
    // Fatal, because both options are read by index further down.
    ASSERT_EQ(suggestion->suggestionOptionsList.size(), 2U);
    ASSERT_NE(suggestion->requirements, nullptr);
    EXPECT_EQ(suggestion->requirements->requirementXmlModels.size(), 1U);
    // Asking for the base type counts records of every kind, so a nested option, requirement or
    // end condition that got registered would raise the number above nine. A top-level record
    // added to CONTENT changes it as well.
    EXPECT_EQ(registry().FindModels<XmlModel>().size(), 9U) << "only the nine top-level records";

    const SuggestionOptionXmlModel& a = *suggestion->suggestionOptionsList[0];
    EXPECT_EQ(a.text, "S_A");
    EXPECT_EQ(a.moneyModifier, -20);
    EXPECT_EQ(a.capacityModifier, 5);
    EXPECT_EQ(a.publicOpinionModifier, -3);
    EXPECT_EQ(a.growthRateModifier, -2);
    EXPECT_EQ(a.vaccineModifier, 4);
    // Id 10 names a story, while -1 and a missing attribute do not. The getter hands back the raw
    // -1, so callers have to ask the Has method before they use the id.
    EXPECT_TRUE(a.HasStartStoryId());
    EXPECT_EQ(a.GetStartStoryId(), 10);
    EXPECT_FALSE(a.HasStopStoryId()) << "a negative story id names no story";
    EXPECT_EQ(a.GetStopStoryId(), -1);

    const SuggestionOptionXmlModel& b = *suggestion->suggestionOptionsList[1];
    EXPECT_EQ(b.text, "S_B");
    EXPECT_EQ(b.moneyModifier, 0) << "an int attribute that does not parse gives its default";
    EXPECT_FALSE(b.HasStartStoryId());
}

// The end conditions are a nested element like a suggestion's requirements, held by the phase in a
// list of a common base type.
TEST_F(GameContentRecordsTest, PhaseReadsItsChainMusicAndEndConditions) {
    registry().LoadXml(CONTENT);
    const auto phase = Loaded<GamePhaseXmlModel>(1);
    ASSERT_NE(phase, nullptr);

    EXPECT_EQ(phase->name, "Outbreak");
    EXPECT_EQ(phase->description, "first wave");
    EXPECT_EQ(phase->nextPhaseId, 2);
    EXPECT_EQ(phase->musicAudioClip, "Audio/Music/outbreak");
    EXPECT_FLOAT_EQ(phase->musicVolume, 0.5F);
    ASSERT_NE(phase->endConditions, nullptr);
    ASSERT_EQ(phase->endConditions->gamePhaseEndConditionsXmlModels.size(), 1U);
    // The list does not tell which kind of condition it holds; the cast gives null for any other
    // kind, which the assertion below turns into a failure before days is read.
    const auto duration = std::dynamic_pointer_cast<const GamePhaseDurationConditionXmlModel>(
        phase->endConditions->gamePhaseEndConditionsXmlModels[0]);
    ASSERT_NE(duration, nullptr);
    EXPECT_EQ(duration->days, 5);
}

// The ten game-over texts are the letters a to j in document order, so each field proves which
// attribute it came from.
TEST_F(GameContentRecordsTest, StoryDialogGameOverAndLanguageReadTheirAttributes) {
    registry().LoadXml(CONTENT);

    EXPECT_EQ(Loaded<GameStoryXmlModel>(10)->name, "lockdown");

    const auto dialog = Loaded<GenericDialogXmlModel>(5001);
    EXPECT_EQ(dialog->title, "QUIT_TITLE");
    EXPECT_EQ(dialog->message, "QUIT_TEXT");
    EXPECT_EQ(dialog->buttons, 2);

    const auto gameOver = Loaded<GameOverXmlModel>(6000);
    EXPECT_EQ(gameOver->winTitle, "a");
    EXPECT_EQ(gameOver->winDescription, "b");
    EXPECT_EQ(gameOver->winButton, "c");
    EXPECT_EQ(gameOver->loseCapacityTitle, "d");
    EXPECT_EQ(gameOver->loseCapacityDescription, "e");
    EXPECT_EQ(gameOver->loseMoneyTitle, "f");
    EXPECT_EQ(gameOver->loseMoneyDescription, "g");
    EXPECT_EQ(gameOver->losePublicOpinionTitle, "h");
    EXPECT_EQ(gameOver->losePublicOpinionDescription, "i");
    EXPECT_EQ(gameOver->loseButton, "j");

    const auto language = Loaded<LocalizationXmlModel>(7001);
    EXPECT_EQ(language->name, "Deutsch");
    EXPECT_EQ(language->languageId, "German");
    EXPECT_TRUE(language->useLatinFont);
    EXPECT_EQ(language->fontFamily, "fonts/NotoSans");
    EXPECT_TRUE(language->isRightToLeft) << "read from \"rtl\", in any letter case";
    // The tags come from child elements, not from an attribute, and keep the order of the
    // document.
    EXPECT_THAT(language->tags, ElementsAre("German", "de"));
}

// Shows what a record holds when its author leaves everything out: numbers fall back to 0, with
// the dialog's buttons as the exception, texts are absent and flags are false.
TEST_F(GameContentRecordsTest, ElementsWithoutAttributesGiveTheDefaults) {
    const auto session = Bare<GameSessionXmlModel>("gameSession");
    EXPECT_EQ(session->initialPatients, 0);
    EXPECT_EQ(session->moneyWarningThreshold, 0);
    EXPECT_EQ(session->capacityWarningThreshold, 0.0F);
    // A value-initialised set, so all five increments are 0.
    EXPECT_EQ(session->NightlyIncrements(), NightlyIncrementSet{});

    const auto advisor = Bare<AdvisorXmlModel>("advisor");
    EXPECT_EQ(advisor->name, std::nullopt);
    EXPECT_EQ(advisor->portraitSprite, std::nullopt);
    EXPECT_EQ(advisor->presentation, std::nullopt);

    const auto suggestion = Bare<SuggestionXmlModel>("suggestion");
    EXPECT_EQ(suggestion->advisorId, 0);
    EXPECT_EQ(suggestion->title, std::nullopt);
    EXPECT_TRUE(suggestion->suggestionOptionsList.empty());
    // A missing child element gives a null pointer and not an empty object, so code that reads the
    // requirements must check for null. The phase's end conditions below behave the same.
    EXPECT_EQ(suggestion->requirements, nullptr);

    const auto phase = Bare<GamePhaseXmlModel>("gamePhase");
    // 0 is also a usable phase id, the tutorial's in the playable content, so a phase that omits
    // the attribute names that one as its successor.
    EXPECT_EQ(phase->nextPhaseId, 0);
    EXPECT_EQ(phase->musicAudioClip, std::nullopt);
    EXPECT_EQ(phase->musicVolume, 0.0F);
    EXPECT_EQ(phase->endConditions, nullptr);
    // Absent and not 0, so the session's own increment stays in force.
    EXPECT_EQ(phase->nextDayGrowthRateIncrement, std::nullopt);

    const auto dialog = Bare<GenericDialogXmlModel>("genericDialog");
    EXPECT_EQ(dialog->buttons, 1) << "one OK button";
    EXPECT_EQ(dialog->message, std::nullopt);

    const auto gameOver = Bare<GameOverXmlModel>("gameOver");
    EXPECT_EQ(gameOver->winTitle, std::nullopt);
    EXPECT_EQ(gameOver->loseButton, std::nullopt);

    const auto language = Bare<LocalizationXmlModel>("localization");
    EXPECT_EQ(language->languageId, std::nullopt);
    EXPECT_FALSE(language->useLatinFont) << "the non-Latin font";
    EXPECT_EQ(language->fontFamily, std::nullopt) << "useLatinFont decides";
    EXPECT_FALSE(language->isRightToLeft);
    EXPECT_TRUE(language->tags.empty());
}

// A bad float throws and ends the load, while a bad int or flag quietly takes its default. A slip
// in a volume is therefore noticed at loading, but one in a button count is not.
TEST_F(GameContentRecordsTest, OnlyTheFloatAttributesStopTheLoadWhenTheyDoNotParse) {
    EXPECT_THROW(registry().LoadXml(R"(<c><gameSession capacityWarningThreshold="high"/></c>)"),
                 ContentFormatError);
    // The whole text has to be a number: the leading 50 does not rescue "50%".
    EXPECT_THROW(registry().LoadXml(R"(<c><gamePhase musicVolume="50%"/></c>)"),
                 ContentFormatError);
    // Three unreadable values in one document that still loads: "two" for an int, and "yes" and
    // "1" for flags.
    registry().LoadXml(R"(<c><genericDialog id="1" buttons="two"/>
                             <localization id="2" rtl="yes" useLatinFont="1"/></c>)");

    // Back to the default of 1, the same as when the attribute is missing.
    EXPECT_EQ(Loaded<GenericDialogXmlModel>(1)->buttons, 1);
    // Neither "yes" nor "1" counts as true; the flags that were read as set above used the word
    // true.
    EXPECT_FALSE(Loaded<LocalizationXmlModel>(2)->isRightToLeft);
    EXPECT_FALSE(Loaded<LocalizationXmlModel>(2)->useLatinFont);
}

}  // namespace
}  // namespace tarnwick
