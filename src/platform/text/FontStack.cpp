/*
 * Filters a list of fonts down to the usable ones and answers which of them can show a character;
 * the constructor, which both ways of building a stack go through, drops nulls and refuses an
 * empty result, so the lookups dereference entries without checking.
 */
#include "platform/text/FontStack.h"

#include "platform/text/Unicode.h"

#include <stdexcept>

namespace tarnwick::engine {

FontStack::FontStack(std::vector<std::shared_ptr<const Font>> fonts) {
    for (auto& font : fonts) {
        if (font) {
            fonts_.push_back(std::move(font));
        }
    }
    if (fonts_.empty()) {
        throw std::invalid_argument("a font stack needs at least one font");
    }
}

FontStack FontStack::LoadFiles(const std::vector<std::filesystem::path>& paths) {
    std::vector<std::shared_ptr<const Font>> fonts;
    fonts.reserve(paths.size());
    for (const auto& path : paths) {
        fonts.push_back(Font::LoadFile(path));
    }
    return FontStack(std::move(fonts));
}

std::uint16_t FontStack::FontFor(char32_t codePoint) const {
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        if (fonts_[i]->HasGlyph(codePoint)) {
            return static_cast<std::uint16_t>(i);
        }
    }
    // A match in the first font also returns 0, so only HasGlyph on that font tells a real match
    // from this fallback.
    return 0;
}

bool FontStack::Covers(std::size_t index, const char32_t* first, const char32_t* last) const {
    const Font& font = *fonts_[index];
    for (const char32_t* c = first; c != last; ++c) {
        if (!unicode::IsDefaultIgnorable(*c) && !font.HasGlyph(*c)) {
            return false;
        }
    }
    return true;
}

}  // namespace tarnwick::engine
