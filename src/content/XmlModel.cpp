/*
 * Turns the attributes and child elements of a pugixml tree into typed values for content records,
 * under two failure policies. Integer, boolean and date attributes that do not parse fall back to
 * the caller's default, while float and enumeration attributes and the typed child-element helpers
 * throw ContentFormatError. Child text is first gathered across nested nodes, then handed to a
 * parser from InvariantText. Requirement records take another path: the element-name table picks
 * the class, and the new record initializes itself from the same element.
 */
#include "content/XmlModel.h"

#include "content/ContentErrors.h"
#include "content/InvariantText.h"
#include "content/RequirementGroupXmlModel.h"
#include "content/RequirementXmlModel.h"
#include "content/XmlModelTypeMappings.h"

#include <fmt/format.h>

#include <stdexcept>
#include <typeinfo>

namespace tarnwick {
namespace {

// offset_debug is negative when pugixml cannot tell where the node lies in the source, and the
// position is then left out. An advisor element at offset 120 gives "<advisor> at byte 120".
std::string Describe(const pugi::xml_node& element) {
    const std::ptrdiff_t offset = element.offset_debug();
    return offset >= 0 ? fmt::format("<{}> at byte {}", element.name(), offset)
                       : fmt::format("<{}>", element.name());
}

// The position reported is the element's, because pugixml keeps offsets for nodes and not for
// attributes.
[[noreturn]] void ThrowBadAttribute(const pugi::xml_node& element, const char* attributeName,
                                    std::string_view text, std::string_view expected) {
    throw ContentFormatError(fmt::format("attribute \"{}\" of {}: \"{}\" is not {}", attributeName,
                                         Describe(element), text, expected),
                             element.offset_debug());
}

// Names the parent as well, since the same child name may occur under many kinds of element.
[[noreturn]] void ThrowBadChild(const pugi::xml_node& child, std::string_view text,
                                std::string_view expected) {
    throw ContentFormatError(fmt::format("child element {} of <{}>: \"{}\" is not {}",
                                         Describe(child), child.parent().name(), text, expected),
                             child.offset_debug());
}

// Callers name Value, which cannot be deduced, and check first that the child exists. A child that
// is present but empty is parsed as an empty string and does not count as absent.
template <typename Value, typename Parser>
Value ParseChildText(const pugi::xml_node& child, Parser parse, std::string_view expected) {
    const std::string text = XmlModel::ElementText(child);
    const std::optional<Value> value = parse(text);
    if (!value) {
        ThrowBadChild(child, text, expected);
    }
    return *value;
}

// Recurses in document order and passes over comments and processing instructions, so <a>1<!-- x
// -->2<b>3</b></a> yields "123".
void AppendText(const pugi::xml_node& node, std::string& out) {
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            AppendText(child, out);
        }
    }
}

// Each phrase ends the sentence "... is not" in the error messages above.
constexpr std::string_view A_32_BIT_INTEGER = "a 32-bit integer";
constexpr std::string_view A_FLOAT = "a float";
constexpr std::string_view TRUE_OR_FALSE = "true or false";

}  // namespace

// A missing or unparsable id becomes 0, which the registry treats like any other key: a second
// top-level record with id 0 is refused as a duplicate.
void XmlModel::Initialize(const pugi::xml_node& element) {
    id = ParseIntAttribute(element, "id", 0);
    name = ParseStringAttribute(element, "name");
}

std::shared_ptr<XmlModel> XmlModel::CreateBlank() const {
    // typeid of a polymorphic object gives its dynamic class, so a derived record that inherits
    // this method is caught here. Without the test it would get a plain XmlModel with none of its
    // own fields.
    if (typeid(*this) != typeid(XmlModel)) {
        throw std::logic_error("the record class does not say how to make a blank record");
    }
    return std::make_shared<XmlModel>();
}

// Text that ParseInt32 rejects is handled like a missing attribute, unlike in
// ParseIntFromChildElement, which throws for it.
std::int32_t XmlModel::ParseIntAttribute(const pugi::xml_node& element, const char* attributeName,
                                         std::int32_t defaultValue) {
    const pugi::xml_attribute attribute = element.attribute(attributeName);
    return attribute ? InvariantText::ParseInt32(attribute.value()).value_or(defaultValue)
                     : defaultValue;
}

// Same fallback as the 32-bit helper, but a value such as 3000000000, above the 32-bit maximum of
// 2147483647, still fits.
std::int64_t XmlModel::ParseLongAttribute(const pugi::xml_node& element, const char* attributeName,
                                          std::int64_t defaultValue) {
    const pugi::xml_attribute attribute = element.attribute(attributeName);
    return attribute ? InvariantText::ParseInt64(attribute.value()).value_or(defaultValue)
                     : defaultValue;
}

float XmlModel::ParseFloatAttribute(const pugi::xml_node& element, const char* attributeName,
                                    float defaultValue) {
    const pugi::xml_attribute attribute = element.attribute(attributeName);
    if (!attribute) {
        return defaultValue;
    }
    // No value_or here: a float that is present but malformed must stop the load, and only an
    // absent one takes the default.
    const std::optional<float> value = InvariantText::ParseFloat(attribute.value());
    if (!value) {
        ThrowBadAttribute(element, attributeName, attribute.value(), A_FLOAT);
    }
    return *value;
}

std::optional<std::string> XmlModel::ParseStringAttribute(const pugi::xml_node& element,
                                                          const char* attributeName,
                                                          std::optional<std::string> defaultValue) {
    const pugi::xml_attribute attribute = element.attribute(attributeName);
    // An attribute that is present but empty gives an empty string; the default is for absence
    // alone.
    return attribute ? std::optional<std::string>(attribute.value()) : std::move(defaultValue);
}

bool XmlModel::ParseBoolAttribute(const pugi::xml_node& element, const char* attributeName,
                                  bool defaultValue) {
    const pugi::xml_attribute attribute = element.attribute(attributeName);
    return attribute ? InvariantText::ParseBool(attribute.value()).value_or(defaultValue)
                     : defaultValue;
}

std::int32_t XmlModel::ParseIntFromChildElement(const pugi::xml_node& element,
                                                const char* childElementName,
                                                std::int32_t defaultValue) {
    // child() returns the first match, so later siblings of the same name are ignored.
    const pugi::xml_node child = element.child(childElementName);
    return child ? ParseChildText<std::int32_t>(child, InvariantText::ParseInt32, A_32_BIT_INTEGER)
                 : defaultValue;
}

float XmlModel::ParseFloatFromChildElement(const pugi::xml_node& element,
                                           const char* childElementName, float defaultValue) {
    const pugi::xml_node child = element.child(childElementName);
    return child ? ParseChildText<float>(child, InvariantText::ParseFloat, A_FLOAT) : defaultValue;
}

bool XmlModel::ParseBoolFromChildElement(const pugi::xml_node& element,
                                         const char* childElementName, bool defaultValue) {
    const pugi::xml_node child = element.child(childElementName);
    return child ? ParseChildText<bool>(child, InvariantText::ParseBool, TRUE_OR_FALSE)
                 : defaultValue;
}

std::optional<std::string> XmlModel::ParseStringFromChildElement(
    const pugi::xml_node& element, const char* childElementName,
    std::optional<std::string> defaultValue) {
    const pugi::xml_node child = element.child(childElementName);
    // There is no parse that could fail here, and an empty child element gives an empty string,
    // not the default.
    return child ? std::optional<std::string>(ElementText(child)) : std::move(defaultValue);
}

std::vector<std::string> XmlModel::ParseStringsFromChildElement(const pugi::xml_node& element,
                                                                const char* childElementName) {
    std::vector<std::string> texts;
    for (const pugi::xml_node& child : element.children(childElementName)) {
        // Empty elements are kept as empty strings, so the result has one entry per matching
        // child.
        texts.push_back(ElementText(child));
    }
    return texts;
}

std::vector<std::int32_t> XmlModel::ParseIntsFromChildElement(const pugi::xml_node& element,
                                                              const char* childElementName) {
    std::vector<std::int32_t> values;
    for (const pugi::xml_node& child : element.children(childElementName)) {
        // The first child that does not parse throws, and the values gathered so far are dropped
        // with the vector.
        values.push_back(
            ParseChildText<std::int32_t>(child, InvariantText::ParseInt32, A_32_BIT_INTEGER));
    }
    return values;
}

XmlDateTime XmlModel::ParseDateAttribute(const pugi::xml_node& element, const char* attributeName,
                                         const XmlDateTime& defaultDate) const {
    const pugi::xml_attribute attribute = element.attribute(attributeName);
    return attribute ? XmlDateTime::Parse(attribute.value()).value_or(defaultDate) : defaultDate;
}

// Defined here because the header only forward-declares RequirementGroupXmlModel, and making one
// needs the complete type.
std::shared_ptr<const RequirementGroupXmlModel> XmlModel::ParseRequirementGroupFromChildElement(
    const pugi::xml_node& element, const char* childElementName) {
    return ParseModelFromChildElement<RequirementGroupXmlModel>(element, childElementName);
}

std::shared_ptr<const RequirementXmlModel> XmlModel::ParseRequirementXmlElement(
    const pugi::xml_node& element) {
    const std::shared_ptr<XmlModel> record =
        XmlModelTypeMappings::instance().CreateInstanceFromName(element.name());
    // The cast comes before Initialize so that a record of another kind is dropped while still
    // blank. A "group" element, for instance, would otherwise register its children as a side
    // effect. A null record passes through the cast as null.
    auto requirement = std::dynamic_pointer_cast<RequirementXmlModel>(record);
    if (requirement) {
        requirement->Initialize(element);
    }
    return requirement;
}

pugi::xml_node XmlModel::GetFirstChildElement(const pugi::xml_node& element) const {
    const pugi::xml_node first = element.first_child();
    // type() of a null node is node_null, so an element without children needs no test of its own.
    return first.type() == pugi::node_element ? first : pugi::xml_node();
}

std::string XmlModel::ElementText(const pugi::xml_node& element) {
    std::string text;
    AppendText(element, text);
    return text;
}

// Lives outside the ParseEnumAttribute template so that the header does not have to include
// InvariantText.
bool XmlModel::NamesMatch(std::string_view memberName, std::string_view text, bool ignoreCase) {
    return ignoreCase ? InvariantText::EqualsIgnoreCase(memberName, text) : memberName == text;
}

// Gives the header's template access to ThrowBadAttribute, which is local to this source file.
// Because it cannot return, ParseEnumAttribute may end without a return statement.
void XmlModel::ThrowUnknownEnumMember(const pugi::xml_node& element, const char* attributeName,
                                      std::string_view text) {
    ThrowBadAttribute(element, attributeName, text, "the name of a member");
}

}  // namespace tarnwick
