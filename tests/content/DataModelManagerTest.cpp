// The content loader as the first scene uses it: it fills the table and loads its documents
// when its object becomes active, in array order, and a load error stops the remaining
// documents while what was registered before stays. A document that did not load or is empty,
// and content a game cannot be played with, stop the start in the same way.

#include "ContentTestSupport.h"
#include "content/ContentErrors.h"
#include "content/DataModelManager.h"
#include "content/GameStoryXmlModel.h"
#include "content/XmlModelManager.h"
#include "content/XmlModelTypeMappings.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Takes the text first, since most cases leave the path at its default; the path matters where an
// expected message names the document.
std::shared_ptr<const engine::TextAsset> Asset(const std::string& text,
                                               const std::string& path = "Content/test") {
    return std::make_shared<engine::TextAsset>(path, text);
}

// Wraps the engine's set-up in a reset of the content singletons: they are cleared before the
// engine starts and again after it is torn down, so no records pass from one test to the next.
class DataModelManagerTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        ResetContent();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ResetContent();
    }

    static void ResetContent() {
        Singleton::DestroyInstance<XmlModelTypeMappings>();
        Singleton::DestroyInstance<XmlModelManager>();
    }

    // A content loader on an inactive object, so it wakes only when the test activates it.
    DataModelManager& DormantLoader() {
        // The object is switched off before the component is added. On an active object the loader
        // would wake inside AddComponent, before the test has filled dataModelFiles.
        loaderObject = &scenes().CreateGameObject("Content");
        loaderObject->SetActive(false);
        return loaderObject->AddComponent<DataModelManager>();
    }

    // Keeps the order FindModels gives, which the tests compare with the order of loading, so the
    // ids must not be sorted here.
    static std::vector<std::int32_t> StoryIds() {
        std::vector<std::int32_t> ids;
        for (const auto& story : XmlModelManager::instance().FindModels<GameStoryXmlModel>()) {
            ids.push_back(story->id);
        }
        return ids;
    }

    engine::GameObject* loaderObject = nullptr;
};

// The story ids are out of numeric order on purpose: 30, 10, 20 can come only from document order,
// while sorting would give 10, 20, 30. The playable content in the middle is needed because the
// loader refuses content a game cannot be played with.
TEST_F(DataModelManagerTest, LoadsEveryDocumentInArrayOrderWhenItWakes) {
    DataModelManager& loader = DormantLoader();
    loader.dataModelFiles = {
        Asset(R"(<stories><gameStory id="30"/><gameStory id="10"/></stories>)"),
        Asset(testing::PlayableContentWith()),
        Asset(R"(<more><gameStory id="20"/></more>)"),
    };
    // Nothing has happened yet although the component exists: the instance and the name table are
    // set up on waking.
    EXPECT_EQ(DataModelManager::instance(), nullptr);
    EXPECT_TRUE(XmlModelTypeMappings::instance().MappingNames().empty());

    loaderObject->SetActive(true);

    EXPECT_EQ(DataModelManager::instance(), &loader);
    // The size of the full element-name table; it changes with each element name added or removed.
    EXPECT_EQ(XmlModelTypeMappings::instance().MappingNames().size(), 16U);
    EXPECT_THAT(StoryIds(), ElementsAre(30, 10, 20));
    EXPECT_TRUE(app->caughtExceptions().empty());
}

TEST_F(DataModelManagerTest, LoadErrorStopsTheRemainingDocumentsAndEarlierRecordsStay) {
    struct Case {
        std::string failingDocument;
        std::vector<std::int32_t> registered;
        std::string message;
    };
    // A bad value or a repeated id stops the load at that record, so story 2 before it stays.
    // Mismatched tags fail the parse of the whole document, so not even its story 2 is registered.
    // Story 4 in the third document is not reached in any case.
    const std::vector<Case> cases = {
        {R"(<b><gameStory id="2"/><gamePhase id="5" musicVolume="loud"/><gameStory id="3"/></b>)",
         {1, 2},
         "\"loud\""},
        {R"(<b><gameStory id="2"/><gameStory id="3"></b>)", {1}, "Start-end tags mismatch"},
        {R"(<b><gameStory id="2"/><gameStory id="1"/><gameStory id="3"/></b>)", {1, 2}, "id 1"},
    };
    for (const auto& [failingDocument, registered, message] : cases) {
        SCOPED_TRACE(failingDocument);
        // SetUp runs once per test, not once per case, so the loop clears the records and the
        // caught exceptions itself.
        ResetContent();
        engine::CaughtExceptions::Clear();
        DataModelManager& loader = DormantLoader();
        loader.dataModelFiles = {
            Asset(R"(<a><gameStory id="1"/></a>)"),
            Asset(failingDocument),
            Asset(R"(<c><gameStory id="4"/></c>)"),
        };

        loaderObject->SetActive(true);

        EXPECT_EQ(StoryIds(), registered);
        // Fatal, because the next lines read element 0.
        ASSERT_EQ(app->caughtExceptions().size(), 1U);
        EXPECT_THAT(app->caughtExceptions()[0].context, HasSubstr("DataModelManager"));
        EXPECT_THAT(app->caughtExceptions()[0].message, HasSubstr(message));
    }
}

TEST_F(DataModelManagerTest, MissingOrEmptyDocumentOrUnplayableContentStopsTheStart) {
    struct Case {
        std::shared_ptr<const engine::TextAsset> document;
        std::string message;
    };
    // Phase 1 can end after 9 days but leads back to itself. Phase 2 of the playable content also
    // names itself, which is accepted because it has no end conditions.
    const std::string selfNaming = testing::PlayableContentWith(
        {{"phase1", R"(<gamePhase id="1" name="Outbreak" nextPhaseId="1">
                         <endConditions><gamePhaseDurationCondition days="9"/></endConditions>
                       </gamePhase>)"}});
    // A document that did not load has no path to show, so its message gives the position, 2 of 2;
    // the other two give the path.
    const std::vector<Case> cases = {
        {nullptr, "the content document 2 of 2 did not load"},
        {Asset("", "content/Empty"), "the content document content/Empty is empty"},
        {Asset(selfNaming, "content/Phases"),
         "the content cannot be played: game phase 1 (Outbreak) can end, but its nextPhaseId "
         "names the phase itself (in the content document content/Phases)"},
    };
    for (const auto& [document, message] : cases) {
        SCOPED_TRACE(message);
        ResetContent();
        engine::CaughtExceptions::Clear();
        DataModelManager& loader = DormantLoader();
        loader.dataModelFiles = {Asset(R"(<a><gameStory id="3001"/></a>)"), document};

        loaderObject->SetActive(true);

        ASSERT_EQ(app->caughtExceptions().size(), 1U);
        // Compares the whole text, so a change of wording in the loader has to be made here too.
        EXPECT_EQ(app->caughtExceptions()[0].message, message);
    }
}

}  // namespace
}  // namespace tarnwick
