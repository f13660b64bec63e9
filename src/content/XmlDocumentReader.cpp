#include "content/XmlDocumentReader.h"

#include "content/ContentErrors.h"
#include "platform/scene/XmlNesting.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

namespace tarnwick::XmlDocumentReader {
namespace {

// Comments are kept so a record can tell whether an element's first child is an element.
// Fragment mode keeps text outside the root, so that it can be refused below.
constexpr unsigned PARSE_OPTIONS =
    pugi::parse_default | pugi::parse_comments | pugi::parse_fragment;

// The line and column (both from 1) of a byte offset in `text`.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::ptrdiff_t offset) {
    const std::size_t end =
        std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)), text.size());
    const std::string_view before = text.substr(0, end);
    const auto line = static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1;
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column =
        lineStart == std::string_view::npos ? before.size() + 1 : before.size() - lineStart;
    return {line, column};
}

[[noreturn]] void ThrowParseError(std::string_view xmlText, std::string_view description,
                                  std::ptrdiff_t offset) {
    const auto [line, column] = LineAndColumn(xmlText, offset);
    throw XmlParseError(
        fmt::format("content XML is not well-formed: {} at byte {} (line {}, column {})",
                    description, offset, line, column),
        offset);
}

// Records parse their children recursively, so a document nested without end is refused before
// any of it is read.
void CheckNesting(std::string_view xmlText, const pugi::xml_document& document) {
    const pugi::xml_node tooDeep = engine::FindTooDeepElement(document);
    if (!tooDeep) {
        return;
    }
    const std::ptrdiff_t offset = tooDeep.offset_debug();
    const auto [line, column] = LineAndColumn(xmlText, offset);
    throw ContentError(
        fmt::format("content XML nests elements more than {} levels deep: <{}> at byte {} (line "
                    "{}, column {})",
                    engine::MAX_XML_NESTING, tooDeep.name(), offset, line, column),
        offset);
}

void CheckSingleRoot(std::string_view xmlText, const pugi::xml_document& document) {
    int roots = 0;
    for (const pugi::xml_node& node : document.children()) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            ThrowParseError(xmlText, "text outside the root element", node.offset_debug());
        }
        if (node.type() == pugi::node_element && ++roots > 1) {
            ThrowParseError(xmlText, "more than one root element", node.offset_debug());
        }
    }
    if (roots == 0) {
        ThrowParseError(xmlText, "No document element found",
                        static_cast<std::ptrdiff_t>(xmlText.size()));
    }
}

void CheckDistinctAttributes(std::string_view xmlText, const pugi::xml_node& element) {
    // Elements carry a handful of attributes: comparing each with the ones before it is cheaper
    // than building a set for every element of the document.
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        for (pugi::xml_attribute earlier = element.first_attribute(); earlier != attribute;
             earlier = earlier.next_attribute()) {
            if (std::strcmp(earlier.name(), attribute.name()) == 0) {
                ThrowParseError(xmlText,
                                fmt::format("duplicate attribute \"{}\"", attribute.name()),
                                element.offset_debug());
            }
        }
    }
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_element) {
            CheckDistinctAttributes(xmlText, child);
        }
    }
}

}  // namespace

void Load(std::string_view xmlText, pugi::xml_document& document) {
    const pugi::xml_parse_result result =
        document.load_buffer(xmlText.data(), xmlText.size(), PARSE_OPTIONS, pugi::encoding_utf8);
    if (!result) {
        ThrowParseError(xmlText, result.description(), result.offset);
    }
    CheckSingleRoot(xmlText, document);
    CheckNesting(xmlText, document);
    CheckDistinctAttributes(xmlText, document.document_element());
}

}  // namespace tarnwick::XmlDocumentReader
