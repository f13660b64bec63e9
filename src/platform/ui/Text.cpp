/*
 * Lays a string out in its rectangle and emits one textured quad per glyph. Draw goes through
 * ForceLayout, which keeps the held layout while LayoutIsCurrent finds that the text, fields,
 * rectangle and font generation still match, and otherwise asks the shared TextSystem for a new
 * one. The layout's glyphs name their fonts by index, so the layout and its font stack are
 * replaced or dropped together.
 */
#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"
#include "platform/scene/ComponentType.h"
#include "platform/text/FontStack.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayoutCache.h"
#include "platform/text/TextLayoutEngine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextSystem.h"

#include <cmath>

namespace tarnwick::engine {
namespace {
// One shared instance that lives as long as the program, so layout() can hand out a reference even
// when no layout is held.
const TextLayout& EmptyLayout() {
    static const TextLayout empty;
    return empty;
}
}  // namespace

void Text::DescribeType(ComponentType& type) {
    Graphic::DescribeType(type);
    type.Property("text", &Text::textCopy, &Text::SetText, "the text, UTF-8")
        .Field("fontSize", &Text::fontSize, "size in canvas units")
        .Field("bold", &Text::bold, "the bold face")
        .Field("fontFamily", &Text::fontFamily,
               "the font family the text tries first, as fonts/NotoSans; empty: the fallback "
               "families in order")
        .EnumField("alignment", &Text::alignment,
                   {{"Start", HorizontalAlignment::Start},
                    {"Left", HorizontalAlignment::Left},
                    {"Center", HorizontalAlignment::Center},
                    {"Right", HorizontalAlignment::Right},
                    {"End", HorizontalAlignment::End}},
                   "horizontal alignment; Start and End follow the paragraph's direction")
        .EnumField("verticalAlignment", &Text::verticalAlignment,
                   {{"Top", VerticalAlignment::Top},
                    {"Middle", VerticalAlignment::Middle},
                    {"Bottom", VerticalAlignment::Bottom}},
                   "vertical alignment in the rectangle")
        .EnumField("direction", &Text::direction,
                   {{"Auto", ParagraphDirection::Auto},
                    {"LeftToRight", ParagraphDirection::LeftToRight},
                    {"RightToLeft", ParagraphDirection::RightToLeft}},
                   "paragraph direction; Auto takes it from the first strong letter")
        .Field("wrap", &Text::wrap, "wrap lines at the rectangle's width")
        .Field("lineSpacing", &Text::lineSpacing, "a factor on the line height")
        .Field("bestFit", &Text::bestFit, "choose the largest size that fits the rectangle")
        .Field("minFontSize", &Text::minFontSize, "smallest size best fit may choose")
        .Field("maxFontSize", &Text::maxFontSize, "largest size best fit may choose")
        .Method("SetText", &Text::SetText, "replaces the text");
}

Text::Text() {
    raycastTarget = false;
}

void Text::SetText(const std::string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    // LayoutIsCurrent compares this counter instead of the strings, so any new code that changes
    // text_ must raise it too, or the old layout stays on screen.
    ++textVersion_;
    Invalidate();
}

// Each value put into the request must also be compared in LayoutIsCurrent, or a change to it goes
// unnoticed. The bold flag and font family are absent because they choose the font stack, not the
// layout within it.
LayoutRequest Text::MakeRequest() const {
    LayoutRequest request;
    request.text = text_;
    request.fontSize = fontSize;
    if (const RectTransform* rect = rectTransform()) {
        request.width = rect->rect().width;
        request.height = rect->rect().height;
        request.rightToLeftLayout = rect->IsMirrored();
    }
    request.wrap = wrap;
    request.horizontalAlignment = alignment;
    request.verticalAlignment = verticalAlignment;
    request.direction = direction;
    request.lineSpacing = lineSpacing;
    if (bestFit) {
        request.bestFit = FontSizeRange{minFontSize, maxFontSize};
    }
    return request;
}

bool Text::LayoutIsCurrent() const {
    // These decide which text and which fonts the layout was made from. The generation moves when
    // the fallback families are replaced, which makes a layout of the earlier stack stale even if
    // no field of this text changed.
    if (!layout_ || laidOutTextVersion_ != textVersion_ || laidOutBold_ != bold ||
        laidOutFontFamily_ != fontFamily ||
        laidOutFontGeneration_ != TextSystem::Instance().generation()) {
        return false;
    }
    const RectTransform* rect = rectTransform();
    const Rect box = rect != nullptr ? rect->rect() : Rect{};
    // With best fit on, the recorded range must exist and have the same limits: a layout made for
    // 16 to 64 is stale once maxFontSize is 48. With it off, no range may be recorded, and edits
    // to the two limits do not matter.
    const bool fitMatches = bestFit ? laidOut_.bestFit.has_value() &&
                                          laidOut_.bestFit->min == minFontSize &&
                                          laidOut_.bestFit->max == maxFontSize
                                    : !laidOut_.bestFit.has_value();
    const bool mirrored = rect != nullptr && rect->IsMirrored();
    // Exact float comparison is intended: the recorded values are copies of the same fields, so an
    // unchanged one compares equal and the slightest change causes a new layout.
    return laidOut_.fontSize == fontSize && laidOut_.width == box.width &&
           laidOut_.rightToLeftLayout == mirrored && laidOut_.height == box.height &&
           laidOut_.wrap == wrap && laidOut_.horizontalAlignment == alignment &&
           laidOut_.verticalAlignment == verticalAlignment && laidOut_.direction == direction &&
           laidOut_.lineSpacing == lineSpacing && fitMatches;
}

void Text::ForceLayout() {
    if (LayoutIsCurrent()) {
        return;
    }
    LayoutRequest request = MakeRequest();
    TextLayoutCache* layouts = TextSystem::Instance().Layouts(bold, fontFamily);
    // Without a usable font both pointers are cleared, which makes Draw stop before its glyph
    // loop. The next call comes here again, but at little cost, since TextSystem remembers the
    // failed stack.
    if (layouts == nullptr) {
        layout_.reset();
        laidOutFonts_.reset();
        return;
    }
    layout_ = layouts->Get(request);
    // Shared ownership keeps these fonts alive for the held glyphs even after TextSystem drops its
    // stacks. The cache pointer itself is not kept, because it ends with them.
    laidOutFonts_ = layouts->engine().sharedFonts();
    // The request is moved only after Get has used it; from here on it is the record that
    // LayoutIsCurrent compares with.
    laidOut_ = std::move(request);
    laidOutTextVersion_ = textVersion_;
    laidOutBold_ = bold;
    laidOutFontFamily_ = fontFamily;
    laidOutFontGeneration_ = TextSystem::Instance().generation();
}

const TextLayout& Text::layout() const {
    return layout_ ? *layout_ : EmptyLayout();
}

void Text::Draw(DrawList& list) {
    const RectTransform* rect = rectTransform();
    if (rect == nullptr || text_.empty()) {
        return;
    }
    ForceLayout();
    if (!layout_ || !laidOutFonts_) {
        return;
    }
    const FontStack& fonts = *laidOutFonts_;
    GlyphAtlas& atlas = TextSystem::Instance().atlas();
    const float scale = list.pixelsPerUnit();
    // Glyphs are rasterized in screen pixels, not canvas units: size 32 at 1.5 pixels per unit
    // gives 48. The lower bound of 1 keeps a tiny text, say 0.3 pixels, from asking for size 0.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(layout_->fontSize * scale)));
    const float unitsPerPixel = 1.0f / scale;
    const float pageSize = static_cast<float>(atlas.pageSize());
    const Rect box = rect->rect();
    // Glyph positions count right and down from the rectangle's top-left corner, while local space
    // is relative to the pivot with y up. A 100 by 100 box with a centred pivot gives left -50 and
    // top 50.
    const float left = box.x;
    const float top = box.y + box.height;
    const Matrix4x4& world = rect->localToWorldMatrix();
    // Each quad corner is transformed on its own, so glyphs follow the rotation and scale of the
    // object.
    auto point = [&world](float x, float y) {
        const Vector3 p = world.MultiplyPoint({x, y, 0.0f});
        return Vector2{p.x, p.y};
    };
    const Color color = finalColor();
    for (const LayoutLine& line : layout_->lines) {
        for (const PositionedGlyph& glyph : line.glyphs) {
            const AtlasGlyph& stored = atlas.Add(fonts.font(glyph.font), glyph.glyphId, pixelSize);
            // A negative page means there is no atlas picture to draw. Skipping it here also keeps
            // the cast to an unsigned page index below valid.
            if (stored.page < 0) {
                continue;
            }
            // Glyph boxes snap to whole pixels of the bitmap, placed from the pen position.
            const float x0 = left + glyph.x + static_cast<float>(stored.bearingX) * unitsPerPixel;
            // With top 50, glyph.y 30, a bearing of 20 pixels and 2 pixels per unit, y1 is 50 - 30
            // + 10 = 30; a height of 24 pixels then puts y0 at 18.
            const float y1 = top - glyph.y + static_cast<float>(stored.bearingY) * unitsPerPixel;
            const float x1 = x0 + static_cast<float>(stored.width) * unitsPerPixel;
            const float y0 = y1 - static_cast<float>(stored.height) * unitsPerPixel;
            // Pixel positions become fractions of the page: x 256 on a page of 1024 gives 0.25. v0
            // is the top row of the glyph, so the quad pairs it with y1, the upper edge.
            const float u0 = static_cast<float>(stored.rect.x) / pageSize;
            const float v0 = static_cast<float>(stored.rect.y) / pageSize;
            const float u1 = static_cast<float>(stored.rect.x + stored.rect.width) / pageSize;
            const float v1 = static_cast<float>(stored.rect.y + stored.rect.height) / pageSize;
            list.AddQuad(TextSystem::Instance().PageTexture(static_cast<std::size_t>(stored.page)),
                         {point(x0, y0), point(x0, y1), point(x1, y1), point(x1, y0)},
                         {Vector2{u0, v1}, Vector2{u0, v0}, Vector2{u1, v0}, Vector2{u1, v1}},
                         color);
        }
    }
}

}  // namespace tarnwick::engine
