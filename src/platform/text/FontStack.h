#pragma once

// The fonts one text style draws from, in fallback order: the Latin font first, then Arabic, then
// any others. A stack is fixed once built, so layouts and caches made from it stay valid.

#include "platform/text/Font.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace tarnwick::engine {

class FontStack {
public:
    // Null fonts are dropped; std::invalid_argument when none is left.
    explicit FontStack(std::vector<std::shared_ptr<const Font>> fonts);
    // Loads each file in order, leaving out (and logging) those that do not load.
    static FontStack LoadFiles(const std::vector<std::filesystem::path>& paths);

    std::size_t size() const { return fonts_.size(); }
    const Font& font(std::size_t index) const { return *fonts_[index]; }
    const Font& primary() const { return *fonts_.front(); }

    // The first font with a glyph for the code point; the first font (and its .notdef) when
    // none has one.
    std::uint16_t FontFor(char32_t codePoint) const;
    // True when the font at `index` has glyphs for every code point of [first, last), ignoring
    // default-ignorable ones (joiners, bidi controls, variation selectors), which shaping hides.
    bool Covers(std::size_t index, const char32_t* first, const char32_t* last) const;

private:
    std::vector<std::shared_ptr<const Font>> fonts_;
};

}  // namespace tarnwick::engine
