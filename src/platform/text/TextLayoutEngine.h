#pragma once

// One layout engine for every string. The text is split into paragraphs at hard line breaks;
// FriBidi resolves each paragraph's embedding levels and libunibreak its break opportunities;
// the paragraph is shaped once in logical runs (one level, one script, one font of the stack)
// and lines are filled to the field width on the logical text with those advances. Each line is
// then reordered visually by FriBidi; its runs reuse the paragraph's glyphs where HarfBuzz marks
// the cut safe and are shaped again otherwise, and a line that comes out wider than measured
// gives back its last break opportunity. The caller never pre-reverses text.
//
// Layout is done in ems and scaled to the size, so best fit costs one analysis and a line
// filling per size tried. Limits: no tab stops (a tab is a space), no hyphenation, no vertical
// text, no language-specific shaping; a word wider than the field breaks between grapheme
// clusters.

#include "platform/text/FontStack.h"
#include "platform/text/LayoutRequest.h"
#include "platform/text/TextLayout.h"

#include <memory>

namespace tarnwick::engine {

class TextLayoutEngine {
public:
    explicit TextLayoutEngine(std::shared_ptr<const FontStack> fonts);

    const FontStack& fonts() const { return *fonts_; }
    const std::shared_ptr<const FontStack>& sharedFonts() const { return fonts_; }

    // Safe to call from several threads at once.
    TextLayout Layout(const LayoutRequest& request) const;

private:
    std::shared_ptr<const FontStack> fonts_;
};

}  // namespace tarnwick::engine
