#pragma once

// What a text field asks the layout engine for. Requests compare and hash by value, so a field
// can skip layout when nothing changed and a cache can key on them.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace tarnwick::engine {

// Start and End follow each paragraph's direction: Start is Left in left-to-right text and
// Right in right-to-left text, and Right for every line in a right-to-left layout.
enum class HorizontalAlignment { Left, Center, Right, Start, End };
enum class VerticalAlignment { Top, Middle, Bottom };
// Auto takes each paragraph's direction from its first strong character; a paragraph without
// one (digits, punctuation, empty) takes the direction of the text's first strong character.
enum class ParagraphDirection { Auto, LeftToRight, RightToLeft };

// The range best fit may choose a font size from, in canvas units.
struct FontSizeRange {
    float min = 10.0f;
    float max = 40.0f;
    bool operator==(const FontSizeRange&) const = default;
};

struct LayoutRequest {
    std::string text;  // UTF-8; "\n" is a hard line break
    float fontSize = 32.0f;
    // The field in canvas units; width <= 0 means no wrapping and alignment against the widest
    // line, height <= 0 means vertical alignment against the text's own height.
    float width = 0.0f;
    float height = 0.0f;
    bool wrap = true;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Start;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    ParagraphDirection direction = ParagraphDirection::Auto;
    float lineSpacing = 1.0f;  // a factor on the fonts' line height
    // The field sits in a right-to-left layout: Start aligns every line to the right, End to the
    // left, whatever the line's own direction (a number in an Arabic screen lines up like its
    // words).
    bool rightToLeftLayout = false;
    // When set, fontSize is ignored: the largest size in the range at which the text fits the
    // field, to within one unit.
    std::optional<FontSizeRange> bestFit;

    bool operator==(const LayoutRequest&) const = default;
};

std::size_t Hash(const LayoutRequest& request);

}  // namespace tarnwick::engine

template <>
struct std::hash<tarnwick::engine::LayoutRequest> {
    std::size_t operator()(const tarnwick::engine::LayoutRequest& request) const {
        return tarnwick::engine::Hash(request);
    }
};
