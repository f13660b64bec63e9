#pragma once

// Reads one content document with pugixml. pugixml is lenient where XML is not, so the reader
// adds the checks content authors would otherwise miss: exactly one root element, no text
// outside it, distinct attribute names on every element, and a bounded nesting depth. Undeclared
// entities and namespace prefixes are still accepted as plain text and plain names.

#include <pugixml.hpp>

#include <string_view>

namespace tarnwick::XmlDocumentReader {

// Fills `document` from `xmlText` (UTF-8, with or without a byte-order mark); throws
// XmlParseError, naming pugixml's description, the byte offset, line and column, and
// ContentError for elements nested deeper than MAX_XML_NESTING.
void Load(std::string_view xmlText, pugi::xml_document& document);

}  // namespace tarnwick::XmlDocumentReader
