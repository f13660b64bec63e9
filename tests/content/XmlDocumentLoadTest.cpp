// How a document is walked into the registry: the shapes it accepts, and what each kind of
// authoring error logs, throws and leaves registered.

#include "ContentTestSupport.h"
#include "content/AdvisorXmlModel.h"
#include "content/ContentErrors.h"
#include "content/GameStoryXmlModel.h"
#include "content/SuggestionXmlModel.h"
#include "content/XmlModelGroup.h"
#include "platform/log/LogCapture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using testing::ContentTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Loads XML texts into the shared registry and checks the outcome from three sides: the ids
// registered and their order, the error lines logged, and the exception thrown. A fault in the
// text itself or too deep nesting is found before any record is registered, while a duplicate id
// or a bad value is met during the walk and leaves the earlier records in place. Unknown elements
// are only logged and skipped. Loads add to what is already registered, so a test that needs an
// empty registry again must reset it and set up the mapping once more.
class XmlDocumentLoadTest : public ContentTest {
protected:
    // The ids of every registered record, in registration order.
    static std::vector<std::int32_t> RegisteredIds() {
        // Asks for the base type, so nested groups are listed along with the other records.
        std::vector<std::int32_t> ids;
        for (const auto& model : registry().FindModels<XmlModel>()) {
            ids.push_back(model->id);
        }
        return ids;
    }

    // The error lines logged, in order.
    static std::vector<std::string> Errors(const LogCapture& log) {
        // Drops entries of other levels, so the tests compare error lines only.
        std::vector<std::string> errors;
        for (const auto& entry : log.Entries()) {
            if (entry.level == LogLevel::Error) {
                errors.push_back(entry.message);
            }
        }
        return errors;
    }
};

// Both roots carry id 77, which would throw a duplicate error on the second load if roots were
// registered. The comment and the loose text between the records are passed over without harm.
TEST_F(XmlDocumentLoadTest, RootOfAnyNameIsReadAsAGroupThatIsNotRegistered) {
    registry().LoadXml(R"(<content id="77" name="first">
        <gameStory id="10"/>
        <!-- a comment between records -->
        loose text between records
        <gameStory id="11"/>
    </content>)");
    registry().LoadXml(R"(<group id="77"><gameStory id="12"/></group>)");

    EXPECT_THAT(RegisteredIds(), ElementsAre(10, 11, 12));
    EXPECT_EQ(registry().FindModel(77), nullptr) << "root ids may repeat across documents";
}

// A group is registered when its end is reached: 200 follows its story 3, then comes story 4, and
// only then the outer group 100.
TEST_F(XmlDocumentLoadTest, NestedGroupIsRegisteredAfterItsChildrenUnderItsOwnId) {
    registry().LoadXml(R"(<root>
        <gameStory id="1"/>
        <group id="100" name="stories">
            <gameStory id="2"/>
            <group id="200"><gameStory id="3"/></group>
            <gameStory id="4"/>
        </group>
        <gameStory id="5"/>
    </root>)");

    EXPECT_THAT(RegisteredIds(), ElementsAre(1, 2, 3, 200, 4, 100, 5));
    const auto group = registry().FindModel<XmlModelGroup>(100);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->name, "stories");
}

// A group without an id gets 0, and ids must be unique across all loaded documents, so the second
// such group fails. The roots have no id either but do not take part.
TEST_F(XmlDocumentLoadTest, TwoNestedGroupsWithoutIdCollideOnIdZeroAcrossDocuments) {
    LogCapture log;
    registry().LoadXml(R"(<root><group><gameStory id="1"/></group></root>)");

    EXPECT_THROW(registry().LoadXml(R"(<root><group><gameStory id="2"/></group></root>)"),
                 DuplicateKeyError);

    EXPECT_EQ(log.Count(LogLevel::Error, "XmlModel - Duplicated id:0"), 1);
    // Story 2 is present although its group failed, because children are registered before the
    // group that holds them.
    EXPECT_THAT(RegisteredIds(), ElementsAre(1, 0, 2));
    EXPECT_NE(registry().FindModel<XmlModelGroup>(0), nullptr);
}

// Names must match exactly: a misspelling, a prefix and a capital letter each make an element
// unknown. Group 50 is still registered although its only child was skipped.
TEST_F(XmlDocumentLoadTest, UnknownElementUnderAGroupLogsTwoLinesAndLoadingGoesOn) {
    LogCapture log;
    registry().LoadXml(R"(<root>
        <gameStory id="1"/>
        <advisr id="2001"/>
        <x:advisor xmlns:x="urn:tarnwick" id="2002"/>
        <group id="50"><Advisor id="2003"/></group>
        <gameStory id="3"/>
    </root>)");

    EXPECT_THAT(RegisteredIds(), ElementsAre(1, 50, 3));
    EXPECT_THAT(Errors(log), ElementsAre("advisr is not a recognized name for a Model",
                                         "Xml element advisr does not have a mapping in code.",
                                         "x:advisor is not a recognized name for a Model",
                                         "Xml element x:advisor does not have a mapping in code.",
                                         "Advisor is not a recognized name for a Model",
                                         "Xml element Advisor does not have a mapping in code."));
}

// The second line about the missing mapping belongs to elements directly under a group. Inside a
// suggestion or a phase only the table reports the name, and the owning record is registered
// without the child.
TEST_F(XmlDocumentLoadTest, UnknownElementBelowARecordLogsOnlyTheTableLine) {
    LogCapture log;
    registry().LoadXml(R"(<root>
        <suggestion id="1">
            <requirements><gamePhaseRequirment/></requirements>
        </suggestion>
        <gamePhase id="2">
            <endConditions><gamePhaseDaysCondition days="3"/></endConditions>
        </gamePhase>
    </root>)");

    EXPECT_THAT(RegisteredIds(), ElementsAre(1, 2));
    EXPECT_THAT(Errors(log),
                ElementsAre("gamePhaseRequirment is not a recognized name for a Model",
                            "gamePhaseDaysCondition is not a recognized name for a Model"));
}

// Ids are shared by all kinds of record, so a gameStory cannot reuse the id of an advisor. The
// error leaves the walk at once: story 11 is not reached, and nothing already registered is rolled
// back.
TEST_F(XmlDocumentLoadTest, DuplicateIdStopsTheDocumentKeepingWhatCameBefore) {
    LogCapture log;
    const auto load = [] {
        registry().LoadXml(R"(<root>
            <advisor id="2001" name="doctor"/>
            <gameStory id="10"/>
            <gameStory id="2001"/>
            <gameStory id="11"/>
        </root>)");
    };

    EXPECT_THROW(load(), DuplicateKeyError);

    EXPECT_THAT(Errors(log), ElementsAre("XmlModel - Duplicated id:2001"));
    EXPECT_THAT(RegisteredIds(), ElementsAre(2001, 10));
    // The first holder of the id stays; the story that came later did not replace the advisor.
    EXPECT_NE(registry().FindModel<AdvisorXmlModel>(2001), nullptr);
}

// The bad musicVolume throws before phase 1 is registered, so the phase itself is absent, story 10
// before it remains and story 11 after it is not read.
TEST_F(XmlDocumentLoadTest, FormatErrorStopsTheDocumentAtTheFailingRecord) {
    const auto load = [] {
        registry().LoadXml(R"(<root>
            <gameStory id="10"/>
            <gamePhase id="1" musicVolume="half"/>
            <gameStory id="11"/>
        </root>)");
    };

    EXPECT_THROW(load(), ContentFormatError);
    EXPECT_THAT(RegisteredIds(), ElementsAre(10));
}

TEST_F(XmlDocumentLoadTest, TextThatIsNotWellFormedXmlThrowsNamingTheFaultAndItsPlace) {
    struct Case {
        std::string xml;
        std::string fault;
        std::string place;
    };
    // The place points just past the opening signs of the tag at fault: column 3 is the first
    // letter of the name in the closing root tag, column 2 that of the second root element.
    const std::vector<Case> cases = {
        {"<root>\n  <gameStory id=\"1\">\n</root>", "mismatch", "(line 3, column 3)"},
        {"<root>\n  <gameStory id=\"1\"/>\n", "mismatch", "line 2"},
        {"", "No document element", "line 1"},
        {"<!-- only a comment -->", "No document element", "line 1"},
        {"<root/>\n<root/>", "more than one root element", "(line 2, column 2)"},
        {"stray<root/>", "text outside the root element", "line 1"},
        {"<root>\n<gameStory id=\"1\" id=\"2\"/></root>", "duplicate attribute \"id\"", "line 2"},
    };
    for (const auto& [xml, fault, place] : cases) {
        SCOPED_TRACE(xml);
        // Caught by hand because the message has to be examined; ADD_FAILURE covers a text that
        // loads without an error.
        try {
            registry().LoadXml(xml);
            ADD_FAILURE() << "no parse error";
        } catch (const XmlParseError& error) {
            EXPECT_THAT(error.what(), HasSubstr(fault));
            EXPECT_THAT(error.what(), HasSubstr(place));
            EXPECT_THAT(error.what(), HasSubstr("at byte"));
        }
    }
    // The registry is not cleared between the texts, so this single check covers them all,
    // including those with a story ahead of the fault.
    EXPECT_TRUE(RegisteredIds().empty()) << "a document that does not parse registers nothing";
}

// `depth` elements nested one per line: the root, groups, and a story at the bottom.
std::string NestedGroups(int depth) {
    // The root is level 1 and the story is the last level, so groups fill levels 2 to depth - 1; a
    // depth of 256 makes 254 groups. As each level opens on a line of its own, line numbers equal
    // levels.
    std::string xml = "<content>\n";
    for (int level = 2; level < depth; ++level) {
        xml += "<group id=\"" + std::to_string(level) + "\">\n";
    }
    xml += "<gameStory id=\"1\"/>\n";
    for (int level = 2; level < depth; ++level) {
        xml += "</group>";
    }
    return xml + "</content>";
}

TEST_F(XmlDocumentLoadTest, NestingBeyondTheLimitIsRefusedBeforeAnyRecordIsRead) {
    registry().LoadXml(NestedGroups(256));
    // The story is the innermost element and is therefore registered before any of the groups
    // around it.
    EXPECT_EQ(RegisteredIds().front(), 1) << "256 levels load";

    // The depth just past the limit and a huge one must fail at the same place, which shows that
    // reading stops at level 257 and does not follow the nesting to its end.
    for (const int depth : {257, 100000}) {
        SCOPED_TRACE(depth);
        // Without the reset, the records of the 256 levels would still be there and the check for
        // an empty registry below would fail.
        ResetContent();
        DataModelManager::InitializeMapping();
        try {
            registry().LoadXml(NestedGroups(depth));
            ADD_FAILURE() << "no error";
        } catch (const ContentError& error) {
            EXPECT_THAT(error.what(), HasSubstr("nests elements more than 256 levels deep"));
            EXPECT_THAT(error.what(), HasSubstr("(line 257, column 2)"));
        }
        EXPECT_TRUE(RegisteredIds().empty());
    }
}

// The byte order mark and the declaration come before the root and must not count as stray text.
// The hexadecimal reference 41 stands for the letter A, and the raw line break in portraitSprite
// becomes a blank, as XML prescribes for attribute values.
TEST_F(XmlDocumentLoadTest, DeclarationByteOrderMarkAndEntitiesAreRead) {
    registry().LoadXml(
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<root><advisor id=\"2001\" name=\"Dr &amp; Co &#x41;\" portraitSprite=\"a\nb\"/></root>");

    const auto advisor = registry().FindModel<AdvisorXmlModel>(2001);
    ASSERT_NE(advisor, nullptr);
    EXPECT_EQ(advisor->name, "Dr & Co A");
    EXPECT_EQ(advisor->portraitSprite, "a b") << "line breaks in attributes read as blanks";
}

}  // namespace
}  // namespace tarnwick
