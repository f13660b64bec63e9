#pragma once

// The result of laying out one request. Field space: x to the right and y DOWN from the field's
// top-left corner, in canvas units; the renderer flips y into canvas space. Character indices
// count code points of the logical (UTF-8 decoded) text. Every line has the same height: the
// tallest of the first font and the fonts the text uses, times the line spacing.

#include "platform/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace tarnwick::engine {

struct PositionedGlyph {
    std::uint16_t font = 0;  // index in the font stack
    std::uint32_t glyphId = 0;
    float x = 0.0f;  // pen position on the baseline, offsets applied
    float y = 0.0f;
    std::uint32_t cluster = 0;  // first code point of the characters this glyph shows
    float advance = 0.0f;
};

// Glyphs are in visual order, left to right. Trailing white space belongs to the line's
// characters but hangs past its end: it is not part of the width.
struct LayoutLine {
    std::uint32_t firstCharacterIndex = 0;
    std::uint32_t characterCount = 0;  // including trailing spaces and a closing line break
    float x = 0.0f;                    // left edge of the line's ink box after alignment
    float width = 0.0f;
    float top = 0.0f;
    float height = 0.0f;  // line height times the line spacing
    float baseline = 0.0f;
    bool rightToLeft = false;  // the direction of the line's paragraph
    std::vector<PositionedGlyph> glyphs;
};

struct TextLayout {
    float fontSize = 0.0f;  // the size used (the chosen one under best fit)
    std::vector<LayoutLine> lines;
    Vector2 size;  // widest line by the sum of the line heights
    // False when the text is taller than the field or a line wider than it, or a wrapped word
    // had to break inside itself.
    bool fits = true;
};

}  // namespace tarnwick::engine
