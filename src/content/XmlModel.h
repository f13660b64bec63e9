#pragma once

// The base of every content record and the helpers records read their XML with. A record is
// made blank by its default constructor and filled once by Initialize; after that the game only
// reads it. Elements and attributes are matched by their plain names, exactly: a prefixed name
// such as "x:advisor" is a different name.

#include "content/XmlDateTime.h"

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

class RequirementGroupXmlModel;
class RequirementXmlModel;

// A test on one record of kind T, used to filter the registry.
template <typename T>
using MatchModel = std::function<bool(const T&)>;

// The member names of an enumeration that content attributes may name. Every enumeration read
// with ParseEnumAttribute defines its own XmlEnumMembers<T>, with
//   static constexpr std::array<std::pair<std::string_view, T>, N> MEMBERS = {...};
template <typename T>
struct XmlEnumMembers;

class XmlModel {
public:
    XmlModel() = default;
    virtual ~XmlModel() = default;

    // Reads "id" and "name"; every record's override calls this first.
    virtual void Initialize(const pugi::xml_node& element);

    // A new blank record of exactly this record's class. Every concrete record class overrides
    // it; the base refuses (throws std::logic_error) for any class but XmlModel itself.
    virtual std::shared_ptr<XmlModel> CreateBlank() const;

    static std::int32_t ParseIntAttribute(const pugi::xml_node& element, const char* attributeName,
                                          std::int32_t defaultValue);
    static std::int64_t ParseLongAttribute(const pugi::xml_node& element, const char* attributeName,
                                           std::int64_t defaultValue);
    // Throws ContentFormatError when the attribute exists and is not a float.
    static float ParseFloatAttribute(const pugi::xml_node& element, const char* attributeName,
                                     float defaultValue);
    static std::optional<std::string> ParseStringAttribute(
        const pugi::xml_node& element, const char* attributeName,
        std::optional<std::string> defaultValue = std::nullopt);
    static bool ParseBoolAttribute(const pugi::xml_node& element, const char* attributeName,
                                   bool defaultValue);

    // The child helpers read the text of the first child element of that name and throw
    // ContentFormatError when it exists and does not parse.
    static std::int32_t ParseIntFromChildElement(const pugi::xml_node& element,
                                                 const char* childElementName,
                                                 std::int32_t defaultValue);
    static float ParseFloatFromChildElement(const pugi::xml_node& element,
                                            const char* childElementName, float defaultValue);
    static bool ParseBoolFromChildElement(const pugi::xml_node& element,
                                          const char* childElementName, bool defaultValue);
    static std::optional<std::string> ParseStringFromChildElement(
        const pugi::xml_node& element, const char* childElementName,
        std::optional<std::string> defaultValue = std::nullopt);
    static std::vector<std::string> ParseStringsFromChildElement(const pugi::xml_node& element,
                                                                 const char* childElementName);
    static std::vector<std::int32_t> ParseIntsFromChildElement(const pugi::xml_node& element,
                                                               const char* childElementName);

    // Throws ContentFormatError when the attribute exists and names no member of T.
    template <typename T>
    static T ParseEnumAttribute(const pugi::xml_node& element, const char* attributeName,
                                bool ignoreCase, T defaultValue) {
        const pugi::xml_attribute attribute = element.attribute(attributeName);
        if (!attribute) {
            return defaultValue;
        }
        const std::string_view text = attribute.value();
        for (const auto& [memberName, member] : XmlEnumMembers<T>::MEMBERS) {
            if (NamesMatch(memberName, text, ignoreCase)) {
                return member;
            }
        }
        ThrowUnknownEnumMember(element, attributeName, text);
    }

    // Any failure to read the date gives `defaultDate`.
    XmlDateTime ParseDateAttribute(const pugi::xml_node& element, const char* attributeName,
                                   const XmlDateTime& defaultDate) const;

    // A blank T initialized from the first child element of that name; nullptr when absent.
    template <typename T>
    static std::shared_ptr<const T> ParseModelFromChildElement(const pugi::xml_node& element,
                                                               const char* childElementName) {
        const pugi::xml_node child = element.child(childElementName);
        return child ? ParseModel<T>(child) : nullptr;
    }

    // One blank T per child element of that name, each initialized from it, in document order;
    // empty when `element` itself is none.
    template <typename T>
    static std::vector<std::shared_ptr<const T>> ParseModelsFromChildElement(
        const pugi::xml_node& element, const char* childElementName) {
        std::vector<std::shared_ptr<const T>> models;
        for (const pugi::xml_node& child : element.children(childElementName)) {
            models.push_back(ParseModel<T>(child));
        }
        return models;
    }

    static std::shared_ptr<const RequirementGroupXmlModel> ParseRequirementGroupFromChildElement(
        const pugi::xml_node& element, const char* childElementName);

    // A requirement record made through the element-name table from `element` itself; nullptr
    // when the name is unknown (the table logs it) or names a record that is no requirement.
    static std::shared_ptr<const RequirementXmlModel> ParseRequirementXmlElement(
        const pugi::xml_node& element);

    // The first child node when it is an element; none when it is text or a comment.
    pugi::xml_node GetFirstChildElement(const pugi::xml_node& element) const;

    template <typename T>
    static MatchModel<T> FindById(std::int32_t id) {
        return [id](const T& model) { return model.id == id; };
    }

    // All the text below `element`, concatenated in document order.
    static std::string ElementText(const pugi::xml_node& element);

    std::int32_t id = 0;
    // None when the element has no "name" attribute, which is not the same as an empty name.
    std::optional<std::string> name;

private:
    template <typename T>
    static std::shared_ptr<const T> ParseModel(const pugi::xml_node& element) {
        auto model = std::make_shared<T>();
        model->Initialize(element);
        return model;
    }

    static bool NamesMatch(std::string_view memberName, std::string_view text, bool ignoreCase);
    [[noreturn]] static void ThrowUnknownEnumMember(const pugi::xml_node& element,
                                                    const char* attributeName,
                                                    std::string_view text);
};

}  // namespace tarnwick
