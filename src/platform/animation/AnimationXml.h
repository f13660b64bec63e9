#pragma once

// Shared by the clip and controller readers: line numbers of XML nodes and strict attribute
// checks, so every problem in an authored file is reported with its line.

#include "platform/scene/LoadError.h"
#include "platform/scene/ValueText.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnwick::engine::animation_xml {

class Reader {
public:
    Reader(std::string file, std::string_view text) : file_(std::move(file)) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                newlines_.push_back(static_cast<std::ptrdiff_t>(i));
            }
        }
    }

    const std::string& file() const { return file_; }
    int LineOf(std::ptrdiff_t offset) const {
        return static_cast<int>(std::lower_bound(newlines_.begin(), newlines_.end(), offset) -
                                newlines_.begin()) +
               1;
    }
    int Line(const pugi::xml_node& node) const { return LineOf(node.offset_debug()); }

    void Problem(const pugi::xml_node& node, std::string message) {
        problems_.push_back({file_, Line(node), "", std::move(message)});
    }
    void Add(const std::vector<LoadDiagnostic>& diagnostics) {
        problems_.insert(problems_.end(), diagnostics.begin(), diagnostics.end());
    }
    bool HasProblems() const { return !problems_.empty(); }
    void ThrowIfProblems() const {
        if (!problems_.empty()) {
            throw LoadError(problems_);
        }
    }

    // Reports every attribute of `node` not in `allowed`.
    void CheckAttributes(const pugi::xml_node& node,
                         std::initializer_list<std::string_view> allowed) {
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            if (std::find(allowed.begin(), allowed.end(), std::string_view(attribute.name())) ==
                allowed.end()) {
                Problem(node, "unknown attribute " + std::string(attribute.name()) + " on <" +
                                  node.name() + ">");
            }
        }
    }

    // The float in attribute `name`, nothing when absent; a problem when it is not a number or
    // below `minimum`.
    std::optional<float> Float(const pugi::xml_node& node, const char* name,
                               float minimum = -1.0e30f) {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) {
            return std::nullopt;
        }
        const auto value = ValueText::ParseFloat(attribute.value());
        if (!value) {
            Problem(node, "'" + std::string(attribute.value()) + "' is not a number for " + name);
            return std::nullopt;
        }
        if (*value < minimum) {
            Problem(node, std::string(name) + " must not be below " + ValueText::Format(minimum));
            return std::nullopt;
        }
        return value;
    }

    std::optional<bool> Bool(const pugi::xml_node& node, const char* name) {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) {
            return std::nullopt;
        }
        const auto value = ValueText::ParseBool(attribute.value());
        if (!value) {
            Problem(node,
                    "'" + std::string(attribute.value()) + "' is not true or false for " + name);
        }
        return value;
    }

    // Parses `text` as a document whose root element is `rootName`; throws LoadError otherwise.
    pugi::xml_node Open(pugi::xml_document& document, std::string_view text, const char* rootName) {
        const pugi::xml_parse_result parsed = document.load_buffer(
            text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!parsed) {
            throw LoadError({{file_, LineOf(parsed.offset), "",
                              std::string("malformed XML: ") + parsed.description()}});
        }
        const pugi::xml_node root = document.document_element();
        if (std::string_view(root.name()) != rootName) {
            throw LoadError({{file_, Line(root), "",
                              std::string("the root element must be <") + rootName + ">, not <" +
                                  root.name() + ">"}});
        }
        return root;
    }

private:
    std::string file_;
    std::vector<std::ptrdiff_t> newlines_;
    std::vector<LoadDiagnostic> problems_;
};

// The file name without folders and extension: the default name of a clip or controller.
inline std::string StemOf(const std::string& file) {
    const std::size_t slash = file.find_last_of("/\\");
    std::string stem = slash == std::string::npos ? file : file.substr(slash + 1);
    const std::size_t dot = stem.rfind('.');
    return dot == std::string::npos ? stem : stem.substr(0, dot);
}

// The value a table of (name, value) pairs gives a name, matched exactly; nothing when absent.
template <typename T, std::size_t N>
std::optional<T> FindByName(const std::array<std::pair<std::string_view, T>, N>& names,
                            std::string_view text) {
    for (const auto& [name, value] : names) {
        if (name == text) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace tarnwick::engine::animation_xml
