// The nested records a suggestion and a phase own: requirement groups and phase end conditions,
// made through the element-name table, skipping what is no requirement or no end condition.

#include "ContentTestSupport.h"
#include "content/ContentErrors.h"
#include "content/GamePhaseDurationConditionXmlModel.h"
#include "content/GamePhaseGrowthRateConditionXmlModel.h"
#include "content/GamePhaseRequirementXmlModel.h"
#include "content/GamePhaseXmlModel.h"
#include "content/GameStoryRequirementXmlModel.h"
#include "content/RequirementGroupXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "platform/log/LogCapture.h"

#include <gmock/gmock.h>

#include <limits>
#include <memory>

namespace tarnwick {
namespace {

using engine::LogCapture;
using testing::ContentTest;
using ::testing::ElementsAre;

// Parses small suggestion and phase texts and inspects the typed records that their requirement
// and end condition groups hold. Two fixtures hide the parsing and hand back the group alone,
// whose members are pointers to a common base; this helper turns such a member into the concrete
// kind a test expects. The log is captured where a child is dropped, since only the log tells an
// unknown element name from a known record of the wrong kind.
template <typename T, typename Base>
const T& As(const std::shared_ptr<const Base>& model) {
    // The cast gives null both for a null member and for one of another kind. Throwing then fails
    // the running test with a message, where the dereference below would crash the whole test
    // program.
    const auto typed = std::dynamic_pointer_cast<const T>(model);
    if (!typed) {
        throw std::logic_error("the record is not of the expected kind");
    }
    // The reference stays valid after the local pointer is gone only because the group still owns
    // the record, so callers must keep the group alive while they use it.
    return *typed;
}

class RequirementParsingTest : public ContentTest {
protected:
    // The suggestion is a local that dies on return. The shared pointer keeps the group and its
    // members alive for the test.
    std::shared_ptr<const RequirementGroupXmlModel> RequirementsOf(const char* suggestionXml) {
        SuggestionXmlModel suggestion;
        suggestion.Initialize(Parse(suggestionXml));
        return suggestion.requirements;
    }
};

// The first group has three direct members: the stories 10 and 11, a nested group with phase 2,
// and the phases 1 and 3. The nested group stays a member of its own and its phase is not merged
// into the outer list. If the second "requirements" element were read as well, there would be a
// fourth member.
TEST_F(RequirementParsingTest, GroupHoldsPhaseStoryAndNestedGroupsInDocumentOrder) {
    const auto requirements = RequirementsOf(R"(<suggestion>
        <requirements id="9" name="late game">
            <gameStoryRequirement><storyId>10</storyId><storyId>11</storyId></gameStoryRequirement>
            <requirements>
                <gamePhaseRequirement><phaseId>2</phaseId></gamePhaseRequirement>
            </requirements>
            <gamePhaseRequirement><phaseId>1</phaseId><phaseId>3</phaseId></gamePhaseRequirement>
        </requirements>
        <requirements><gamePhaseRequirement/></requirements>
    </suggestion>)");
    // A fatal check, because the lines below dereference the group; the size checks further down
    // protect the indexing in the same way.
    ASSERT_NE(requirements, nullptr);
    EXPECT_EQ(requirements->id, 9);
    EXPECT_EQ(requirements->name, "late game");

    const auto& members = requirements->requirementXmlModels;
    ASSERT_EQ(members.size(), 3U) << "only the first \"requirements\" child is read";
    EXPECT_THAT(As<GameStoryRequirementXmlModel>(members[0]).gameStoryIds, ElementsAre(10, 11));
    const auto& nested = As<RequirementGroupXmlModel>(members[1]).requirementXmlModels;
    ASSERT_EQ(nested.size(), 1U);
    EXPECT_THAT(As<GamePhaseRequirementXmlModel>(nested[0]).gamePhaseIds, ElementsAre(2));
    EXPECT_THAT(As<GamePhaseRequirementXmlModel>(members[2]).gamePhaseIds, ElementsAre(1, 3));
}

// A requirement without ids is still made and kept as a member with an empty list. Evaluation
// relies on this, as an empty list there allows everything.
TEST_F(RequirementParsingTest, EmptyGroupAndRequirementsWithoutIdsGiveEmptyLists) {
    EXPECT_TRUE(
        RequirementsOf("<suggestion><requirements/></suggestion>")->requirementXmlModels.empty());

    const auto requirements = RequirementsOf(
        "<suggestion><requirements><gamePhaseRequirement/><gameStoryRequirement/>"
        "</requirements></suggestion>");
    ASSERT_EQ(requirements->requirementXmlModels.size(), 2U);
    EXPECT_TRUE(As<GamePhaseRequirementXmlModel>(requirements->requirementXmlModels[0])
                    .gamePhaseIds.empty());
    EXPECT_TRUE(As<GameStoryRequirementXmlModel>(requirements->requirementXmlModels[1])
                    .gameStoryIds.empty());
}

// Of the four children only the gameStoryRequirement is kept. The advisor and
// gamePhaseDurationCondition elements have names the table knows but are no requirements, so they
// vanish without a log line; storyRequirement is not in the table and is logged.
TEST_F(RequirementParsingTest, UnknownChildIsSkippedWithTheTableLineAndAnotherKindSilently) {
    LogCapture log;
    const auto requirements = RequirementsOf(R"(<suggestion><requirements>
        <advisor id="2001"/>
        <storyRequirement><storyId>1</storyId></storyRequirement>
        <gameStoryRequirement><storyId>4</storyId></gameStoryRequirement>
        <gamePhaseDurationCondition days="2"/>
    </requirements></suggestion>)");

    ASSERT_EQ(requirements->requirementXmlModels.size(), 1U);
    EXPECT_THAT(
        As<GameStoryRequirementXmlModel>(requirements->requirementXmlModels[0]).gameStoryIds,
        ElementsAre(4));
    // Exactly one entry proves both halves: the unknown name was logged, and the two known records
    // of another kind were not.
    ASSERT_EQ(log.Entries().size(), 1U);
    EXPECT_EQ(log.Entries()[0].message, "storyRequirement is not a recognized name for a Model");
    EXPECT_EQ(registry().FindModel(2001), nullptr) << "a skipped record is not registered";
}

// Ids in element text are strict: a word and an empty element both throw. A growth bound is
// treated differently, since there an unreadable attribute falls back to its default.
TEST_F(RequirementParsingTest, IdTextThatIsNotAnIntegerStopsTheLoad) {
    EXPECT_THROW(RequirementsOf("<suggestion><requirements><gamePhaseRequirement>"
                                "<phaseId>first</phaseId></gamePhaseRequirement>"
                                "</requirements></suggestion>"),
                 ContentFormatError);
    EXPECT_THROW(RequirementsOf("<suggestion><requirements><gameStoryRequirement>"
                                "<storyId></storyId></gameStoryRequirement>"
                                "</requirements></suggestion>"),
                 ContentFormatError);
}

class EndConditionParsingTest : public ContentTest {
protected:
    // Calls the static parser directly on the phase element, so no phase record has to be
    // initialized and the name of the child element is passed in by hand.
    std::shared_ptr<const GamePhaseEndConditionGroupXmlModel> EndConditionsOf(
        const char* phaseXml) {
        return GamePhaseXmlModel::ParseGamePhaseEndConditionsGroupFromChildElement(Parse(phaseXml),
                                                                                   "endConditions");
    }
};

TEST_F(EndConditionParsingTest, GroupHoldsDurationAndGrowthConditionsInDocumentOrder) {
    const auto group = EndConditionsOf(R"(<gamePhase>
        <endConditions id="4">
            <gamePhaseGrowthCondition minGrowthRate="-5" maxGrowthRate="20"/>
            <gamePhaseDurationCondition days="7"/>
            <gamePhaseGrowthCondition maxGrowthRate="20"/>
            <gamePhaseDurationCondition/>
            <gamePhaseGrowthCondition minGrowthRate="low"/>
        </endConditions>
    </gamePhase>)");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->id, 4);

    // Order is what lets the checks below go by index: growth, duration, growth, duration, growth,
    // as written in the text.
    const auto& conditions = group->gamePhaseEndConditionsXmlModels;
    ASSERT_EQ(conditions.size(), 5U);
    const auto& band = As<GamePhaseGrowthRateConditionXmlModel>(conditions[0]);
    EXPECT_EQ(band.minGrowthRate, -5);
    EXPECT_EQ(band.maxGrowthRate, 20);
    EXPECT_EQ(As<GamePhaseDurationConditionXmlModel>(conditions[1]).days, 7);
    // A missing lower bound becomes the smallest 32-bit value, so no growth rate can lie below it
    // and only the ceiling of 20 can end the phase.
    const auto& ceiling = As<GamePhaseGrowthRateConditionXmlModel>(conditions[2]);
    EXPECT_EQ(ceiling.minGrowthRate, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ceiling.maxGrowthRate, 20);
    // A duration condition without days is kept and reads as 0 days; it is not dropped.
    EXPECT_EQ(As<GamePhaseDurationConditionXmlModel>(conditions[3]).days, 0);
    // The text "low" does not throw but leaves the lower bound at its default. With both bounds at
    // the limits of the type, no growth rate lies outside the band, so this condition cannot end a
    // phase.
    const auto& unparsed = As<GamePhaseGrowthRateConditionXmlModel>(conditions[4]);
    EXPECT_EQ(unparsed.minGrowthRate, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(unparsed.maxGrowthRate, std::numeric_limits<std::int32_t>::max());
}

// Callers have to tell two cases apart: a null pointer when the phase has no endConditions child,
// and a group with an empty list when the element is there but holds nothing. The singular
// endCondition does not count as the group.
TEST_F(EndConditionParsingTest, AbsentGroupIsNoneAndAnEmptyOneHasNoConditions) {
    EXPECT_EQ(EndConditionsOf("<gamePhase/>"), nullptr);
    EXPECT_EQ(EndConditionsOf("<gamePhase><endCondition/></gamePhase>"), nullptr);
    EXPECT_TRUE(EndConditionsOf("<gamePhase><endConditions/></gamePhase>")
                    ->gamePhaseEndConditionsXmlModels.empty());
}

// Unlike requirements, end condition groups do not nest: the inner endConditions is an unknown
// name here, and its one-day condition is lost with it. The two requirement elements are known
// kinds that do not fit and go silently. The table knows gamePhaseGrowthCondition, so the longer
// gamePhaseGrowthRateCondition is logged as unknown.
TEST_F(EndConditionParsingTest, NestedGroupAndUnknownNamesLogTheTableLineOtherKindsAreSilent) {
    LogCapture log;
    const auto group = EndConditionsOf(R"(<gamePhase><endConditions>
        <endConditions><gamePhaseDurationCondition days="1"/></endConditions>
        <gamePhaseRequirement><phaseId>1</phaseId></gamePhaseRequirement>
        <requirements/>
        <gamePhaseGrowthRateCondition maxGrowthRate="3"/>
        <gamePhaseDurationCondition days="9"/>
    </endConditions></gamePhase>)");

    ASSERT_EQ(group->gamePhaseEndConditionsXmlModels.size(), 1U);
    EXPECT_EQ(
        As<GamePhaseDurationConditionXmlModel>(group->gamePhaseEndConditionsXmlModels[0]).days, 9);
    // Gathers the messages of every level, so a line logged for one of the silent kinds would
    // break the comparison.
    std::vector<std::string> messages;
    for (const auto& entry : log.Entries()) {
        messages.push_back(entry.message);
    }
    EXPECT_THAT(messages,
                ElementsAre("endConditions is not a recognized name for a Model",
                            "gamePhaseGrowthRateCondition is not a recognized name for a Model"));
}

}  // namespace
}  // namespace tarnwick
