#pragma once

// The Noto fonts of the system, loaded once per test process, and helpers that read a layout
// back as text.

#include "platform/text/TextLayoutEngine.h"
#include "platform/text/Unicode.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tarnwick::engine::testing {

inline std::string FontPath(const std::string& file) {
    return std::string(TARNWICK_TEST_FONT_DIR) + "/" + file;
}

// Latin first, then Arabic, as the game builds its regular stack.
inline const std::shared_ptr<const FontStack>& TestFonts() {
    static const auto fonts = std::make_shared<const FontStack>(FontStack::LoadFiles(
        {FontPath("NotoSans-Regular.ttf"), FontPath("NotoSansArabicUI-Regular.ttf")}));
    return fonts;
}

inline const TextLayoutEngine& TestEngine() {
    static const TextLayoutEngine engine(TestFonts());
    return engine;
}

inline LayoutRequest Request(const std::string& text, float width = 0.0f, float size = 20.0f) {
    LayoutRequest request;
    request.text = text;
    request.fontSize = size;
    request.width = width;
    return request;
}

// The characters of each line, UTF-8, trailing spaces and line breaks included.
inline std::vector<std::string> LineTexts(const LayoutRequest& request, const TextLayout& layout) {
    const std::u32string text = unicode::DecodeUtf8(request.text);
    std::vector<std::string> lines;
    for (const auto& line : layout.lines) {
        lines.push_back(
            unicode::EncodeUtf8(text.substr(line.firstCharacterIndex, line.characterCount)));
    }
    return lines;
}

// The width of a string laid out alone on one line.
inline float WidthOf(const std::string& text, float size = 20.0f) {
    return TestEngine().Layout(Request(text, 0.0f, size)).size.x;
}

// The first glyph of a line showing the character at `cluster` (a code point index).
inline const PositionedGlyph* GlyphAt(const LayoutLine& line, std::uint32_t cluster) {
    const auto found = std::find_if(line.glyphs.begin(), line.glyphs.end(),
                                    [&](const PositionedGlyph& g) { return g.cluster == cluster; });
    return found != line.glyphs.end() ? &*found : nullptr;
}

}  // namespace tarnwick::engine::testing
