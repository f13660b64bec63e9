// The parse helpers every record reads its XML with: what each gives for an absent, a valid and
// a malformed attribute or child element, one table of texts per helper family.

#include "ContentTestSupport.h"
#include "content/ContentErrors.h"
#include "content/XmlModel.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnwick {

// Feeds XmlModel's parse helpers a table of texts per attribute type and small inline documents
// for child elements. A table row goes through the fixture's WithAttribute into an element, is
// parsed, and is compared with the row's value or, where it has none, with the default passed in.
// The rows pin down two answers to malformed text: int, long, bool and date attributes fall back
// to the default, while float and enum attributes and number and bool children throw
// ContentFormatError. An absent attribute gives the default in each family. The two-member enum
// declared here gives the enum helper something to parse.
enum class Weather { Sunny, HeavyRain };

// Stands in tarnwick itself, above the unnamed namespace, because a template can be specialized
// only in a namespace that encloses it. It also has to come before the first use that would
// instantiate it for Weather.
template <>
struct XmlEnumMembers<Weather> {
    // The size is written out by hand. Raising it without adding a row would leave a pair of an
    // empty name and the zero member, Sunny.
    static constexpr std::array<std::pair<std::string_view, Weather>, 2> MEMBERS = {{
        {"Sunny", Weather::Sunny},
        {"HeavyRain", Weather::HeavyRain},
    }};
};

namespace {

using testing::ContentTest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One row of a table. It is a plain aggregate, so the loops unpack it by position as [text,
// expected], and swapping the fields would swap what they read.
template <typename T>
struct AttributeCase {
    std::string text;
    std::optional<T> expected;  // none: the helper gives its default (or throws, for floats)
};

class XmlModelHelpersTest : public ContentTest {};

TEST_F(XmlModelHelpersTest, IntAttributeReadsSignedDecimalsAndGivesTheDefaultOtherwise) {
    // No row expects -99, so a fallback cannot be mistaken for a parsed number.
    constexpr std::int32_t DEFAULT = -99;
    // Blanks around the number are dropped, but "- 3" shows that a blank after the sign is not.
    // 2147483648 is one more than the largest 32-bit value and has to give the default, not wrap
    // round to the smallest.
    const std::vector<AttributeCase<std::int32_t>> cases = {
        {"42", 42},
        {"  -7\t", -7},
        {"+5", 5},
        {"0007", 7},
        {"2147483647", std::numeric_limits<std::int32_t>::max()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"1.5", std::nullopt},
        {"1,000", std::nullopt},
        {"0x10", std::nullopt},
        {"- 3", std::nullopt},
        {"twelve", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE("\"" + text + "\"");
        EXPECT_EQ(XmlModel::ParseIntAttribute(WithAttribute("v", text), "v", DEFAULT),
                  expected.value_or(DEFAULT));
    }
    // The element does hold a valid 5, under another name, so a helper that took whatever
    // attribute it found would return 5 here and fail.
    EXPECT_EQ(XmlModel::ParseIntAttribute(WithAttribute("other", "5"), "v", DEFAULT), DEFAULT);
}

TEST_F(XmlModelHelpersTest, LongAttributeReadsTheWholeSixtyFourBitRange) {
    constexpr std::int64_t DEFAULT = 3;
    // 4294967296 is 2 to the power 32, which would become 0 if the value passed through 32 bits on
    // its way. 9223372036854775808 is one past the largest value and gives the default.
    const std::vector<AttributeCase<std::int64_t>> cases = {
        {" 9223372036854775807 ", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"4294967296", 4294967296LL},
        {"9223372036854775808", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE("\"" + text + "\"");
        EXPECT_EQ(XmlModel::ParseLongAttribute(WithAttribute("v", text), "v", DEFAULT),
                  expected.value_or(DEFAULT));
    }
    EXPECT_EQ(XmlModel::ParseLongAttribute(WithAttribute("other", "5"), "v", DEFAULT), DEFAULT);
}

TEST_F(XmlModelHelpersTest, FloatAttributeReadsInvariantNotationAndThrowsOnAnythingElse) {
    // Commas before the decimal point are dropped wherever they stand between digits: "1,5"
    // becomes 15 and "0,5" becomes 05, which is 5. A comma in front of the first digit or after
    // the point is malformed. The expected values are exact in binary, so the loop can compare
    // with plain equality.
    const std::vector<AttributeCase<float>> cases = {
        {"1.5", 1.5F},
        {" -2.25 ", -2.25F},
        {"+3", 3.0F},
        {".5", 0.5F},
        {"5.", 5.0F},
        {"1,234.5", 1234.5F},
        {"1,5", 15.0F},  // "," only ever separates digit groups
        {"1e3", 1000.0F},
        {"2.5E-1", 0.25F},
        {"", std::nullopt},
        {"loud", std::nullopt},
        {"1.2.3", std::nullopt},
        {"0,5", 5.0F},
        {",5", std::nullopt},
        {"1.5,0", std::nullopt},
        {"1e", std::nullopt},
        {"e3", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"NaN", std::nullopt},
        {"1e999", std::nullopt},
        {"3 4", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE("\"" + text + "\"");
        const pugi::xml_node element = WithAttribute("v", text);
        if (expected) {
            EXPECT_EQ(XmlModel::ParseFloatAttribute(element, "v", 9.0F), *expected);
        } else {
            // A default of 9 is passed here too, and it must not come back: unlike the int helper,
            // this one reports malformed text, the empty text included.
            EXPECT_THROW(XmlModel::ParseFloatAttribute(element, "v", 9.0F), ContentFormatError);
        }
    }
    // Absence is not an error even for floats. The "x" under the other name would throw if it were
    // read.
    EXPECT_EQ(XmlModel::ParseFloatAttribute(WithAttribute("other", "x"), "v", 9.0F), 9.0F);
}

TEST_F(XmlModelHelpersTest, FloatFormatErrorNamesTheAttributeTheElementAndTheText) {
    const pugi::xml_node phase = Parse(R"(<gamePhase id="1" musicVolume="loud"/>)");
    // EXPECT_THROW checks the type of an exception but not its message, so the exception is caught
    // by hand.
    try {
        XmlModel::ParseFloatAttribute(phase, "musicVolume", 0.0F);
        // FAIL records the failure and leaves the test, so a helper that returns normally cannot
        // pass by skipping the checks in the catch block.
        FAIL() << "no format error";
    } catch (const ContentFormatError& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"musicVolume\""));
        EXPECT_THAT(error.what(), HasSubstr("<gamePhase>"));
        EXPECT_THAT(error.what(), HasSubstr("\"loud\""));
    }
}

TEST_F(XmlModelHelpersTest, BoolAttributeAcceptsTrueAndFalseInAnyCaseAndGivesTheDefaultOtherwise) {
    const std::vector<AttributeCase<bool>> cases = {
        {"true", true},      {"True", true},          {"FALSE", false},      {"  true ", true},
        {"fAlSe", false},    {"1", std::nullopt},     {"yes", std::nullopt}, {"", std::nullopt},
        {"t", std::nullopt}, {"true1", std::nullopt},
    };
    // Running the rows under both defaults tells a parsed value from a fallback: "1" must give
    // true in the first round and false in the second, while "true" must give true in both.
    for (const bool defaultValue : {true, false}) {
        for (const auto& [text, expected] : cases) {
            SCOPED_TRACE("\"" + text + "\"");
            EXPECT_EQ(XmlModel::ParseBoolAttribute(WithAttribute("v", text), "v", defaultValue),
                      expected.value_or(defaultValue));
        }
        EXPECT_EQ(XmlModel::ParseBoolAttribute(WithAttribute("other", "true"), "v", defaultValue),
                  defaultValue);
    }
}

TEST_F(XmlModelHelpersTest, StringAttributeIsTheTextUnchangedAndAbsentDiffersFromEmpty) {
    // Blanks are kept here, whereas the number, bool and date helpers ignore those around their
    // text.
    EXPECT_EQ(XmlModel::ParseStringAttribute(WithAttribute("v", "  a b "), "v"), "  a b ");
    // An optional without a value never equals a string, so this passes only if the attribute is
    // reported as present and empty. The next check is its counterpart for an absent one.
    EXPECT_EQ(XmlModel::ParseStringAttribute(WithAttribute("v", ""), "v"), std::string());
    EXPECT_EQ(XmlModel::ParseStringAttribute(WithAttribute("other", "x"), "v"), std::nullopt);
    EXPECT_EQ(XmlModel::ParseStringAttribute(WithAttribute("other", "x"), "v", "fallback"),
              "fallback");
}

TEST_F(XmlModelHelpersTest, EnumAttributeNamesAMemberAndThrowsForAnyOtherName) {
    struct Case {
        std::string text;
        bool ignoreCase;
        std::optional<Weather> expected;  // none: throws
    };
    // With ignoreCase off the name must match letter for letter. Blanks are not trimmed, so "
    // Sunny" is an unknown name, and so is the empty text.
    const std::vector<Case> cases = {
        {"HeavyRain", false, Weather::HeavyRain},
        {"heavyrain", true, Weather::HeavyRain},
        {"SUNNY", true, Weather::Sunny},
        {"heavyrain", false, std::nullopt},
        {"Snow", true, std::nullopt},
        {" Sunny", false, std::nullopt},
        {"", true, std::nullopt},
    };
    for (const auto& [text, ignoreCase, expected] : cases) {
        SCOPED_TRACE("\"" + text + "\"");
        const pugi::xml_node element = WithAttribute("sky", text);
        if (expected) {
            EXPECT_EQ(XmlModel::ParseEnumAttribute(element, "sky", ignoreCase, Weather::Sunny),
                      *expected);
        } else {
            EXPECT_THROW(XmlModel::ParseEnumAttribute(element, "sky", ignoreCase, Weather::Sunny),
                         ContentFormatError);
        }
    }
    // The unknown name "Snow" sits under another attribute, so nothing throws and the default
    // comes back. The default is HeavyRain here, not the Sunny used in the loop.
    EXPECT_EQ(XmlModel::ParseEnumAttribute(WithAttribute("other", "Snow"), "sky", false,
                                           Weather::HeavyRain),
              Weather::HeavyRain);
}

TEST_F(XmlModelHelpersTest, DateAttributeReadsXmlSchemaDatesAsWrittenAndGivesTheDefaultOtherwise) {
    // A date that no row expects, so a fallback shows up as one.
    const XmlDateTime fallback{1999, 12, 31, 0, 0, 0, 0};
    // The last field counts nanoseconds, so ".25" becomes 250'000'000. A zone is checked but not
    // applied: 23:59:59+05:30 stays 23:59:59, and yet +15:00 makes the whole text malformed. Days
    // are checked against the month and the leap year, so 29 February passes for 2020 and fails
    // for 2021. A time needs its seconds, and a decimal point needs digits after it.
    const std::vector<AttributeCase<XmlDateTime>> cases = {
        {"2021-03-14", XmlDateTime{2021, 3, 14, 0, 0, 0, 0}},
        {"2021-03-14T09:26:53", XmlDateTime{2021, 3, 14, 9, 26, 53, 0}},
        {" 2021-03-14T09:26:53.25Z ", XmlDateTime{2021, 3, 14, 9, 26, 53, 250'000'000}},
        {"2021-03-14T23:59:59+05:30", XmlDateTime{2021, 3, 14, 23, 59, 59, 0}},
        {"2021-03-14-08:00", XmlDateTime{2021, 3, 14, 0, 0, 0, 0}},
        {"2020-02-29", XmlDateTime{2020, 2, 29, 0, 0, 0, 0}},
        {"2021-02-29", std::nullopt},
        {"2021-13-01", std::nullopt},
        {"2021-03-14T24:00:00", std::nullopt},
        {"2021-03-14T09:26", std::nullopt},
        {"2021-03-14T09:26:53.", std::nullopt},
        {"2021-03-14+15:00", std::nullopt},
        {"14/03/2021", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"", std::nullopt},
    };
    const XmlModel record;
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE("\"" + text + "\"");
        EXPECT_EQ(record.ParseDateAttribute(WithAttribute("v", text), "v", fallback),
                  expected.value_or(fallback));
    }
    EXPECT_EQ(record.ParseDateAttribute(WithAttribute("other", "2021-03-14"), "v", fallback),
              fallback);
}

TEST_F(XmlModelHelpersTest, NumberAndBoolChildrenReadTheFirstChildAndThrowWhenItDoesNotParse) {
    // The second count of 99 is there to be ignored, since the single-value helpers take the first
    // child of the name. The bad and empty children serve the loop at the end.
    const pugi::xml_node element = Parse(R"(<e>
        <count> 12 </count><count>99</count>
        <ratio>1,000.5</ratio>
        <flag>TRUE</flag>
        <bad>many</bad>
        <empty/>
    </e>)");

    EXPECT_EQ(XmlModel::ParseIntFromChildElement(element, "count", -1), 12);
    EXPECT_EQ(XmlModel::ParseFloatFromChildElement(element, "ratio", -1.0F), 1000.5F);
    EXPECT_TRUE(XmlModel::ParseBoolFromChildElement(element, "flag", false));

    // Leaving the child out is the one way to get the default from these three helpers.
    EXPECT_EQ(XmlModel::ParseIntFromChildElement(element, "missing", -1), -1);
    EXPECT_EQ(XmlModel::ParseFloatFromChildElement(element, "missing", -1.0F), -1.0F);
    EXPECT_FALSE(XmlModel::ParseBoolFromChildElement(element, "missing", false));

    // Text that does not parse throws for ints and bools as well here, although their attribute
    // counterparts would give the default. An empty child counts as malformed, not as missing.
    for (const char* malformed : {"bad", "empty"}) {
        SCOPED_TRACE(malformed);
        EXPECT_THROW(XmlModel::ParseIntFromChildElement(element, malformed, 0), ContentFormatError);
        EXPECT_THROW(XmlModel::ParseFloatFromChildElement(element, malformed, 0.0F),
                     ContentFormatError);
        EXPECT_THROW(XmlModel::ParseBoolFromChildElement(element, malformed, false),
                     ContentFormatError);
    }
}

TEST_F(XmlModelHelpersTest, ChildFormatErrorNamesTheChildItsParentAndTheText) {
    // The first phaseId is valid, so the error must come from further along the list and quote the
    // text that failed, "two", not the text of the first child.
    const pugi::xml_node requirement = Parse(
        "<gamePhaseRequirement><phaseId>1</phaseId><phaseId>two</phaseId>"
        "</gamePhaseRequirement>");
    try {
        XmlModel::ParseIntsFromChildElement(requirement, "phaseId");
        FAIL() << "no format error";
    } catch (const ContentFormatError& error) {
        EXPECT_THAT(error.what(), HasSubstr("<phaseId>"));
        EXPECT_THAT(error.what(), HasSubstr("<gamePhaseRequirement>"));
        EXPECT_THAT(error.what(), HasSubstr("\"two\""));
    }
}

TEST_F(XmlModelHelpersTest, ChildTextIsAllTheTextBelowTheChildConcatenated) {
    // The id is put together as 1, then 2 and 3 from the nested elements, then 4 and 5 from the
    // text and the CDATA section, giving 12345. The comment adds nothing. The second tag joins its
    // text across the empty x element into "en-US".
    const pugi::xml_node element = Parse(R"(<e>
        <id>1<b>2<i>3</i></b><!-- not text -->4<![CDATA[5]]></id>
        <tag>  en-GB </tag>
        <tag>en<x/>-US</tag>
        <tag/>
    </e>)");

    EXPECT_EQ(XmlModel::ParseIntFromChildElement(element, "id", 0), 12345);
    EXPECT_EQ(XmlModel::ParseStringFromChildElement(element, "tag"), "  en-GB ");
    // The childless third tag stays in the list as an empty string, so the list has one entry per
    // child.
    EXPECT_THAT(XmlModel::ParseStringsFromChildElement(element, "tag"),
                ElementsAre("  en-GB ", "en-US", ""));
    EXPECT_EQ(XmlModel::ParseStringFromChildElement(element, "missing"), std::nullopt);
    EXPECT_EQ(XmlModel::ParseStringFromChildElement(element, "missing", "none"), "none");
    EXPECT_TRUE(XmlModel::ParseStringsFromChildElement(element, "missing").empty());
}

TEST_F(XmlModelHelpersTest, IntListIsEveryChildOfThatNameInDocumentOrder) {
    // The other element sits between the two storyId children, so the list has to step over it and
    // carry on, not stop at the first different name.
    const pugi::xml_node element =
        Parse("<e><storyId>10</storyId><other>5</other><storyId> -3 </storyId></e>");

    EXPECT_THAT(XmlModel::ParseIntsFromChildElement(element, "storyId"), ElementsAre(10, -3));
    EXPECT_TRUE(XmlModel::ParseIntsFromChildElement(element, "missing").empty());
}

TEST_F(XmlModelHelpersTest, ModelHelpersInitializeBlankRecordsFromTheNamedChildren) {
    const pugi::xml_node element =
        Parse(R"(<e><item id="1" name="first"/><skip id="9"/><item id="2"/></e>)");

    const auto first = XmlModel::ParseModelFromChildElement<XmlModel>(element, "item");
    // ASSERT ends the test here, because the lines below dereference the pointer. The size check
    // on the list does the same for its indexing.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(first->name, "first");
    EXPECT_EQ(XmlModel::ParseModelFromChildElement<XmlModel>(element, "missing"), nullptr);

    const auto all = XmlModel::ParseModelsFromChildElement<XmlModel>(element, "item");
    ASSERT_EQ(all.size(), 2U);
    EXPECT_EQ(all[0]->id, 1);
    EXPECT_EQ(all[1]->id, 2);
    // The second item has no name of its own. A value here would mean that one record was reused
    // for both children and kept "first".
    EXPECT_EQ(all[1]->name, std::nullopt);
    EXPECT_TRUE(XmlModel::ParseModelsFromChildElement<XmlModel>(element, "missing").empty());
    EXPECT_TRUE(XmlModel::ParseModelsFromChildElement<XmlModel>(pugi::xml_node(), "item").empty())
        << "no element at all gives an empty list, not none";
}

TEST_F(XmlModelHelpersTest, FirstChildElementIsNoneWhenTheFirstChildNodeIsTextOrAComment) {
    // The text and comment cases do contain a b element after their first node, so an empty result
    // shows that the helper looks at the first node and does not search on.
    const pugi::xml_node element = Parse(R"(<e>
        <elementFirst><b/>text</elementFirst>
        <textFirst>text<b/></textFirst>
        <commentFirst><!-- note --><b/></commentFirst>
        <blankFirst>
            <b/>
        </blankFirst>
        <childless/>
    </e>)");
    const XmlModel record;

    // In pugixml the name of an empty node is an empty string, so a wrong "none" fails this
    // comparison and does not crash it.
    EXPECT_STREQ(record.GetFirstChildElement(element.child("elementFirst")).name(), "b");
    EXPECT_STREQ(record.GetFirstChildElement(element.child("blankFirst")).name(), "b")
        << "blanks between elements are not text";
    EXPECT_FALSE(record.GetFirstChildElement(element.child("textFirst")));
    EXPECT_FALSE(record.GetFirstChildElement(element.child("commentFirst")));
    EXPECT_FALSE(record.GetFirstChildElement(element.child("childless")));
}

TEST_F(XmlModelHelpersTest, BaseInitializeReadsIdAndNameWithAMalformedIdGivingZero) {
    struct Case {
        std::string xml;
        std::int32_t id;
        std::optional<std::string> name;
    };
    // A malformed id and an absent one both end as 0, so the id alone cannot tell them apart. The
    // name can: the second row gives an empty string, the third no value.
    const std::vector<Case> cases = {
        {R"(<e id="7" name="Seven"/>)", 7, "Seven"},
        {R"(<e id="seven" name=""/>)", 0, ""},
        {R"(<e/>)", 0, std::nullopt},
    };
    for (const auto& [xml, id, name] : cases) {
        SCOPED_TRACE(xml);
        // Each row gets a record of its own, so an id or name left from the row before cannot hide
        // a field that Initialize did not set.
        XmlModel record;
        record.Initialize(Parse(xml));
        EXPECT_EQ(record.id, id);
        EXPECT_EQ(record.name, name);
    }
}

}  // namespace
}  // namespace tarnwick
