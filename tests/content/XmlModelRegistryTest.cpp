// The element-name table and the registry: the game's fifteen record kinds in their order,
// duplicate handling, lookups by id and by kind in registration order, and blank copies.

#include "ContentTestSupport.h"
#include "content/AchievementXmlModel.h"
#include "content/AdvisorXmlModel.h"
#include "content/ContentErrors.h"
#include "content/FutureProjectionXmlModel.h"
#include "content/GameOverXmlModel.h"
#include "content/GamePhaseDurationConditionXmlModel.h"
#include "content/GamePhaseGrowthRateConditionXmlModel.h"
#include "content/GamePhaseRequirementXmlModel.h"
#include "content/GamePhaseXmlModel.h"
#include "content/GameSessionXmlModel.h"
#include "content/GameStoryRequirementXmlModel.h"
#include "content/GameStoryXmlModel.h"
#include "content/GenericDialogXmlModel.h"
#include "content/LocalizationXmlModel.h"
#include "content/RequirementGroupXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlModelGroup.h"
#include "platform/log/LogCapture.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace tarnwick {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing::ContentTest;
using ::testing::ElementsAre;

// Checks the table that turns an element name into a blank record of the right class, and the
// registry that holds finished records by id. The table tests go through the one object behind
// instance(), the registry tests through the fixture's registry(), mostly with records built by
// hand here. Lookups are compared as ordered lists of names or ids, so a wrong order fails as
// surely as a wrong member. The suggestion test loads XML instead and sets the advisor index
// against a plain scan of the same registry.
template <typename T>
std::shared_ptr<T> Record(std::int32_t id, const std::string& name = {}) {
    // The record is handed back non-const, so a test can still set fields such as advisorId or
    // nextPhaseId before it registers it.
    auto record = std::make_shared<T>();
    record->id = id;
    // An empty name leaves the optional unset rather than set to an empty string, so NamesOf would
    // list the record as (none).
    if (!name.empty()) {
        record->name = name;
    }
    return record;
}

// The names of `models`, in order.
template <typename T>
std::vector<std::string> NamesOf(const std::vector<std::shared_ptr<const T>>& models) {
    std::vector<std::string> names;
    names.reserve(models.size());
    for (const auto& model : models) {
        // value_or gives an unnamed record an entry of its own, so the list stays as long as the
        // input and an empty optional is not read.
        names.push_back(model->name.value_or("(none)"));
    }
    return names;
}

// A record class that does not say how to make a blank copy of itself.
class HandMadeRecord : public XmlModel {};

// Several of these tests change the shared table, so each one counts on the fixture for a filled
// start-up table and not on what another test left behind.
class XmlModelTypeMappingsTest : public ContentTest {};

TEST_F(XmlModelTypeMappingsTest, StartUpTableHoldsTheSixteenKindsInOrderEachMakingItsClass) {
    // A vector of pairs and not a map, because the order of the names is compared too; type_index
    // is used because a type_info cannot be stored by value.
    const std::vector<std::pair<std::string, std::type_index>> expected = {
        {"group", typeid(XmlModelGroup)},
        {"requirements", typeid(RequirementGroupXmlModel)},
        {"localization", typeid(LocalizationXmlModel)},
        {"advisor", typeid(AdvisorXmlModel)},
        {"gamePhase", typeid(GamePhaseXmlModel)},
        {"gameStory", typeid(GameStoryXmlModel)},
        {"suggestion", typeid(SuggestionXmlModel)},
        {"gameSession", typeid(GameSessionXmlModel)},
        {"projection", typeid(FutureProjectionXmlModel)},
        {"genericDialog", typeid(GenericDialogXmlModel)},
        {"gameOver", typeid(GameOverXmlModel)},
        {"gamePhaseRequirement", typeid(GamePhaseRequirementXmlModel)},
        {"gameStoryRequirement", typeid(GameStoryRequirementXmlModel)},
        {"gamePhaseDurationCondition", typeid(GamePhaseDurationConditionXmlModel)},
        {"gamePhaseGrowthCondition", typeid(GamePhaseGrowthRateConditionXmlModel)},
        {"achievement", typeid(AchievementXmlModel)},
    };
    XmlModelTypeMappings& mappings = XmlModelTypeMappings::instance();

    std::vector<std::string> expectedNames;
    for (const auto& [xmlName, type] : expected) {
        SCOPED_TRACE(xmlName);
        expectedNames.push_back(xmlName);
        const std::shared_ptr<XmlModel> blank = mappings.CreateInstanceFromName(xmlName);
        ASSERT_NE(blank, nullptr);
        // typeid of a reference to a polymorphic object gives the object's own class, so a blank
        // made as a base class would fail the comparison below.
        const XmlModel& made = *blank;
        EXPECT_EQ(std::type_index(typeid(made)), type);
    }
    // The loop only shows that the expected names work; comparing the whole list also catches an
    // extra name or one out of place.
    EXPECT_EQ(mappings.MappingNames(), expectedNames);
}

TEST_F(XmlModelTypeMappingsTest, CoreMappingsCanBeAddedOnlyOnce) {
    // The start-up table already holds the two core names, so without this reset the first
    // InitializeCoreMappings would throw just as the second does.
    ResetContent();
    XmlModelTypeMappings& mappings = XmlModelTypeMappings::instance();
    mappings.InitializeCoreMappings();
    EXPECT_THAT(mappings.MappingNames(), ElementsAre("group", "requirements"));

    // The second call meets a name that is already there and throws. The list must then be as it
    // was, with no name doubled or lost.
    EXPECT_THROW(mappings.InitializeCoreMappings(), DuplicateKeyError);
    EXPECT_THAT(mappings.MappingNames(), ElementsAre("group", "requirements"));
}

TEST_F(XmlModelTypeMappingsTest, AddMappingKeepsTheEntryAlreadyThere) {
    XmlModelTypeMappings& mappings = XmlModelTypeMappings::instance();
    // Unlike the core set-up, AddMapping takes a name already in use without throwing, and the new
    // class is ignored.
    mappings.AddMapping("advisor", XmlModelTypeOf<GameStoryXmlModel>());

    const auto blank = mappings.CreateInstanceFromName("advisor");
    EXPECT_NE(std::dynamic_pointer_cast<AdvisorXmlModel>(blank), nullptr);
}

TEST_F(XmlModelTypeMappingsTest, NamesAreExactAndRemovedNamesAreUnknown) {
    // The capture has to exist before the lookups, since the errors they log are counted from it.
    LogCapture log;
    XmlModelTypeMappings& mappings = XmlModelTypeMappings::instance();
    mappings.RemoveMapping("gameStory");
    // Removing a name that has no entry is allowed and does nothing.
    mappings.RemoveMapping("neverThere");

    // One removed name, then three near misses of a name still in the table: other case, a prefix
    // and a leading space. None is trimmed or folded into advisor.
    for (const char* unknown : {"gameStory", "Advisor", "x:advisor", " advisor"}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(mappings.CreateInstanceFromName(unknown), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error,
                            std::string(unknown) + " is not a recognized name for a Model"),
                  1);
    }

    mappings.RemoveAllMappings();
    EXPECT_TRUE(mappings.MappingNames().empty());
    // advisor was not removed by name above, so its null here comes from emptying the whole table.
    EXPECT_EQ(mappings.CreateInstanceFromName("advisor"), nullptr);
}

TEST_F(XmlModelTypeMappingsTest, BlankRecordsAreNotInitialized) {
    const auto blank = std::dynamic_pointer_cast<GenericDialogXmlModel>(
        XmlModelTypeMappings::instance().CreateInstanceFromName("genericDialog"));
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->id, 0);
    EXPECT_EQ(blank->name, std::nullopt);
    // A blank holds the class's own starting values, which are not all zero: buttons starts at 1
    // while id starts at 0.
    EXPECT_EQ(blank->buttons, 1);
}

class XmlModelManagerTest : public ContentTest {};

// Ids are unique across kinds and not within one kind: the story is refused although the record
// holding 2001 is an advisor.
TEST_F(XmlModelManagerTest, DuplicateIdIsLoggedAndRefusedAndTheFirstRecordStays) {
    LogCapture log;
    registry().RegisterModel(Record<AdvisorXmlModel>(2001, "first"));

    EXPECT_THROW(registry().RegisterModel(Record<GameStoryXmlModel>(2001, "second")),
                 DuplicateKeyError);

    EXPECT_EQ(log.Count(LogLevel::Error, "XmlModel - Duplicated id:2001"), 1);
    const auto kept = registry().FindModel(2001);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->name, "first");
    // The refused story must not be reachable by kind either, which would happen if it were listed
    // before its id was checked.
    EXPECT_TRUE(registry().FindModels<GameStoryXmlModel>().empty());
}

TEST_F(XmlModelManagerTest, FindModelByIdAndKindReturnsNoneForAnotherKind) {
    registry().RegisterModels(
        {Record<AdvisorXmlModel>(2001, "doctor"), Record<GamePhaseXmlModel>(1, "outbreak")});

    EXPECT_EQ(registry().FindModel<AdvisorXmlModel>(2001)->name, "doctor");
    // The kind asked for may be a base class: the record with id 1 is a GamePhaseXmlModel and is
    // found as a plain XmlModel.
    EXPECT_EQ(registry().FindModel<XmlModel>(1)->name, "outbreak") << "a base kind matches";
    // Id 2001 exists but belongs to an advisor, so the typed lookup answers null instead of a
    // pointer of the wrong kind. The next two lines use an id that is not there at all.
    EXPECT_EQ(registry().FindModel<GamePhaseXmlModel>(2001), nullptr);
    EXPECT_EQ(registry().FindModel<AdvisorXmlModel>(3), nullptr);
    EXPECT_EQ(registry().FindModel(3), nullptr);
}

// The localization ids come in as 30, 10, 20. A walk by id would list Arabic, Spanish, English and
// would give Arabic as the first.
TEST_F(XmlModelManagerTest, LookupsByKindFollowRegistrationOrderNotIdOrder) {
    registry().RegisterModels(
        {Record<LocalizationXmlModel>(30, "English"), Record<AdvisorXmlModel>(5, "doctor"),
         Record<LocalizationXmlModel>(10, "Arabic"), Record<LocalizationXmlModel>(20, "Spanish")});

    // Without an id, FindModel gives the first registered record of the kind, or null when there
    // is none.
    EXPECT_EQ(registry().FindModel<LocalizationXmlModel>()->name, "English");
    EXPECT_EQ(registry().FindModel<GameOverXmlModel>(), nullptr);
    EXPECT_THAT(NamesOf(registry().FindModels<LocalizationXmlModel>()),
                ElementsAre("English", "Arabic", "Spanish"));
    EXPECT_THAT(NamesOf(registry().FindModels<XmlModel>()),
                ElementsAre("English", "doctor", "Arabic", "Spanish"));
    EXPECT_TRUE(registry().FindModels<GameOverXmlModel>().empty());

    // The result tells whether a record was removed, so the same id gives true once and then
    // false.
    EXPECT_TRUE(registry().RemoveModel(30));
    EXPECT_FALSE(registry().RemoveModel(30));
    EXPECT_THAT(NamesOf(registry().FindModels<LocalizationXmlModel>()),
                ElementsAre("Arabic", "Spanish"));

    registry().UnregisterAllModels();
    EXPECT_TRUE(registry().FindModels<XmlModel>().empty());
    EXPECT_EQ(registry().FindModel(10), nullptr);
}

// A record class derived from a kind, as a test double or a variant would be.
class VeteranAdvisorRecord : public AdvisorXmlModel {};

// The doctor stands between the two veterans in one pass and before both in the other. Joining the
// lists of each class would give either veteran, elder, doctor or doctor, veteran, elder, and so
// would fail at least one pass.
TEST_F(XmlModelManagerTest, AKindMadeOfSeveralClassesIsFoundInRegistrationOrder) {
    // Either class first, so a lookup that reads one class's records cannot pass by chance.
    for (const bool veteranFirst : {true, false}) {
        SCOPED_TRACE(veteranFirst ? "veteran first" : "doctor first");
        // Both passes use the same ids, and 10 and 2001 are still registered when the first one
        // ends, so the second would be refused as duplicates.
        registry().UnregisterAllModels();
        std::vector<std::shared_ptr<XmlModel>> records = {
            Record<VeteranAdvisorRecord>(2003, "veteran"),
            Record<GameStoryXmlModel>(10, "lockdown"), Record<AdvisorXmlModel>(2001, "doctor"),
            Record<VeteranAdvisorRecord>(2004, "elder")};
        if (!veteranFirst) {
            // Only the first and third records change places; the story and the elder keep theirs,
            // which is why elder is last in both expected lists.
            std::swap(records[0], records[2]);
        }
        registry().RegisterModels(records);
        const std::vector<std::string> advisors =
            veteranFirst ? std::vector<std::string>{"veteran", "doctor", "elder"}
                         : std::vector<std::string>{"doctor", "veteran", "elder"};

        EXPECT_EQ(NamesOf(registry().FindModels<AdvisorXmlModel>()), advisors);
        // The match does not work downwards: a plain advisor is not returned when the derived
        // class is asked for.
        EXPECT_THAT(NamesOf(registry().FindModels<VeteranAdvisorRecord>()),
                    ElementsAre("veteran", "elder"));
        EXPECT_EQ(registry().FindModel<AdvisorXmlModel>()->name, advisors.front());

        // Record 2003 is the first advisor in one pass and the second in the other. Once it is
        // gone both passes expect the same answers.
        EXPECT_TRUE(registry().RemoveModel(2003));
        EXPECT_EQ(registry().FindModel<AdvisorXmlModel>()->name, "doctor");
        EXPECT_THAT(NamesOf(registry().FindModels<AdvisorXmlModel>()),
                    ElementsAre("doctor", "elder"));
        EXPECT_TRUE(registry().RemoveModel(2004));
        // With its last record removed, the derived class must answer like a kind that was never
        // registered, although an advisor remains.
        EXPECT_TRUE(registry().FindModels<VeteranAdvisorRecord>().empty());
        EXPECT_EQ(registry().FindModel<VeteranAdvisorRecord>(), nullptr);
    }
}

TEST_F(XmlModelManagerTest, FilteredLookupAsksTheMatchOncePerRecordOfTheKind) {
    registry().RegisterModels({Record<AdvisorXmlModel>(2001, "doctor"),
                               Record<GameStoryXmlModel>(10, "lockdown"),
                               Record<AdvisorXmlModel>(2002, "treasurer")});
    // The story lies between the two advisors, so two calls for three records show that the match
    // is asked only about the kind wanted.
    int calls = 0;
    const auto counted = [&calls](const AdvisorXmlModel&) {
        ++calls;
        return true;
    };

    EXPECT_EQ(registry().FindModels<AdvisorXmlModel>(counted).size(), 2U);
    EXPECT_EQ(calls, 2);
    EXPECT_THAT(
        NamesOf(registry().FindModels<AdvisorXmlModel>(XmlModel::FindById<AdvisorXmlModel>(2002))),
        ElementsAre("treasurer"));
    // Id 2002 is in the registry, but as an advisor. The match sees only stories, so the result is
    // empty.
    EXPECT_TRUE(registry()
                    .FindModels<GameStoryXmlModel>(XmlModel::FindById<GameStoryXmlModel>(2002))
                    .empty());
}

// The ids of `suggestions`, in order.
std::vector<std::int32_t> IdsOf(
    const std::vector<std::shared_ptr<const SuggestionXmlModel>>& list) {
    std::vector<std::int32_t> ids;
    ids.reserve(list.size());
    for (const auto& suggestion : list) {
        ids.push_back(suggestion->id);
    }
    return ids;
}

// The advisor's suggestions by a scan of the whole registry.
std::vector<std::int32_t> ScannedSuggestionIds(const XmlModelManager& registry,
                                               std::int32_t advisorId) {
    // This goes through the filtered lookup by kind and not through FindSuggestionsOfAdvisor, so a
    // fault in the index shows up as a difference between the two.
    return IdsOf(
        registry.FindModels<SuggestionXmlModel>([advisorId](const SuggestionXmlModel& suggestion) {
            return suggestion.advisorId == advisorId;
        }));
}

TEST_F(XmlModelManagerTest, AnAdvisorsSuggestionsAreIndexedInRegistrationOrderThroughEveryChange) {
    // Suggestion 4003 comes before any advisor, and advisor 2002 has no record at all. The index
    // therefore has to follow the suggestion's advisorId, whether or not that advisor is
    // registered.
    registry().LoadXml(R"(<content>
      <suggestion id="4003" advisorId="2002"/>
      <advisor id="2001"/>
      <suggestion id="4001" advisorId="2001"/>
      <suggestion id="4005" advisorId="2002"/>
      <gameStory id="3001"/>
      <suggestion id="4002" advisorId="2001"/>
    </content>)");
    const auto agreesWithAScan = [](std::int32_t advisorId) {
        EXPECT_EQ(IdsOf(*registry().FindSuggestionsOfAdvisor(advisorId)),
                  ScannedSuggestionIds(registry(), advisorId))
            << advisorId;
    };
    EXPECT_THAT(IdsOf(*registry().FindSuggestionsOfAdvisor(2001)), ElementsAre(4001, 4002));
    EXPECT_THAT(IdsOf(*registry().FindSuggestionsOfAdvisor(2002)), ElementsAre(4003, 4005));
    // An advisor without suggestions gets an empty list and not a null pointer, which is why the
    // results can be dereferenced unchecked here.
    EXPECT_TRUE(registry().FindSuggestionsOfAdvisor(2009)->empty());
    for (const std::int32_t advisorId : {2001, 2002}) {
        agreesWithAScan(advisorId);
    }

    // Kept across the changes below, to be compared with a fresh answer at the end.
    const auto held = registry().FindSuggestionsOfAdvisor(2001);

    // A refused duplicate stays out of the index as it stays out of the registry.
    auto duplicate = Record<SuggestionXmlModel>(4001);
    // The duplicate names another advisor than the real 4001. Had it been indexed before being
    // refused, 4001 would turn up in the list of 2002.
    duplicate->advisorId = 2002;
    LogCapture quiet;
    EXPECT_THROW(registry().RegisterModel(duplicate), DuplicateKeyError);
    // The lowest id is registered last and is expected last, so the list is not sorted by id.
    auto added = Record<SuggestionXmlModel>(4000);
    added->advisorId = 2001;
    registry().RegisterModel(added);
    EXPECT_THAT(IdsOf(*registry().FindSuggestionsOfAdvisor(2001)), ElementsAre(4001, 4002, 4000));

    EXPECT_TRUE(registry().RemoveModel(4001));
    EXPECT_TRUE(registry().RemoveModel(2001)) << "removing the advisor keeps its suggestions";
    EXPECT_TRUE(registry().RemoveModel(4003));
    // This was the last suggestion of 2002, whose list must now be empty rather than null.
    EXPECT_TRUE(registry().RemoveModel(4005));
    EXPECT_THAT(IdsOf(*registry().FindSuggestionsOfAdvisor(2001)), ElementsAre(4002, 4000));
    // The registry now answers 4002, 4000 for this advisor while the held list still reads 4001,
    // 4002, so a change must build a new list and not edit the old one.
    EXPECT_THAT(IdsOf(*held), ElementsAre(4001, 4002)) << "a list handed out never changes";
    EXPECT_TRUE(registry().FindSuggestionsOfAdvisor(2002)->empty());
    for (const std::int32_t advisorId : {2001, 2002}) {
        agreesWithAScan(advisorId);
    }

    registry().UnregisterAllModels();
    EXPECT_TRUE(registry().FindSuggestionsOfAdvisor(2001)->empty());
}

TEST_F(XmlModelManagerTest, CreateInstanceFromIdMakesABlankRecordOfTheSameClass) {
    auto phase = Record<GamePhaseXmlModel>(4, "spread");
    // Set to something other than 0, so that the 0 expected of the blank proves that no field was
    // copied.
    phase->nextPhaseId = 5;
    registry().RegisterModel(phase);

    const auto blank =
        std::dynamic_pointer_cast<GamePhaseXmlModel>(registry().CreateInstanceFromId(4));
    ASSERT_NE(blank, nullptr);
    EXPECT_NE(blank.get(), phase.get());
    EXPECT_EQ(blank->id, 0);
    EXPECT_EQ(blank->nextPhaseId, 0);
    EXPECT_EQ(registry().CreateInstanceFromId(99), nullptr);
}

TEST_F(XmlModelManagerTest, CreateInstanceFromIdLogsAClassItCannotCopy) {
    LogCapture log;
    // HandMadeRecord adds nothing to XmlModel, so making a blank of it fails. The failure must
    // reach the caller as null plus one logged error naming the class, not as an exception.
    registry().RegisterModel(Record<HandMadeRecord>(8));

    EXPECT_EQ(registry().CreateInstanceFromId(8), nullptr);
    EXPECT_EQ(
        log.Count(LogLevel::Error,
                  "XmlModelManager: Can't create instance of type:HandMadeRecord - Exception:"),
        1);
}

}  // namespace
}  // namespace tarnwick
