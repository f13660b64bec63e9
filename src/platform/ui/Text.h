#pragma once

#include "platform/text/LayoutRequest.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tarnwick::engine {

class FontStack;

// A text field: a UTF-8 string laid out in its rectangle by the engine's text layout (bidi,
// shaping, wrapping; right-to-left text is written in logical order and never reversed by the
// game). The layout is cached: an unchanged text in an unchanged rectangle costs nothing per
// frame. With best fit, the size is the largest in [minFontSize, maxFontSize] that fits.
// Texts do not take pointer hits unless raycastTarget is set.
class Text : public Graphic {
public:
    static void DescribeType(ComponentType& type);

    Text();

    const std::string& text() const { return text_; }
    std::string textCopy() const { return text_; }
    void SetText(const std::string& text);
    float fontSize = 32.0f;
    bool bold = false;
    // The font family the text tries first (as "fonts/NotoSans"); characters it lacks come from
    // the fallback families in order. Empty: the fallback order alone.
    std::string fontFamily;
    HorizontalAlignment alignment = HorizontalAlignment::Start;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    ParagraphDirection direction = ParagraphDirection::Auto;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    float minFontSize = 16.0f;
    float maxFontSize = 64.0f;

    // Lays the text out now for the current rectangle (normally done when drawn).
    void ForceLayout();
    // The latest layout: its lines with the index of their first character, the size used.
    const TextLayout& layout() const;
    // The request the current fields and rectangle make.
    LayoutRequest MakeRequest() const;

    void Draw(DrawList& list) override;

private:
    // True when the last layout was made from the current text, fields and rectangle; compares
    // without copying the text.
    bool LayoutIsCurrent() const;

    std::string text_;
    std::uint64_t textVersion_ = 0;
    std::uint64_t laidOutTextVersion_ = 0;
    bool laidOutBold_ = false;
    std::string laidOutFontFamily_;
    std::uint64_t laidOutFontGeneration_ = 0;
    // The fonts the layout's glyphs index.
    std::shared_ptr<const FontStack> laidOutFonts_;
    std::shared_ptr<const TextLayout> layout_;
    LayoutRequest laidOut_;
};

}  // namespace tarnwick::engine
