// The glyph atlas: one entry per (font, glyph, pixel size), packed without overlap, and the dirty
// region the renderer uploads.

#include "TextTestSupport.h"
#include "platform/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarnwick::engine::testing {
namespace {

// The order of the test fonts is fixed: index 0 is the Latin font and index 1 the Arabic one.
const Font& Latin() {
    return TestFonts()->font(0);
}
const Font& Arabic() {
    return TestFonts()->font(1);
}

// Touching edges count as inside, so a rectangle contains itself.
bool Contains(const AtlasRect& outer, const AtlasRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

TEST(GlyphAtlasTest, TheSameGlyphGivesTheSameEntry) {
    GlyphAtlas atlas(256);
    const std::uint32_t a = Latin().GlyphIndex(U'a');
    const AtlasGlyph& first = atlas.Add(Latin(), a, 24);
    const AtlasGlyph& again = atlas.Add(Latin(), a, 24);
    // The addresses are compared, not the contents. References from Add must also survive later
    // Adds, since first is read again after more glyphs have gone in.
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(atlas.Find(Latin(), a, 24), &first);
    EXPECT_EQ(atlas.glyphCount(), 1u);

    // Another size or another font with the same glyph id is another bitmap.
    EXPECT_EQ(atlas.Find(Latin(), a, 25), nullptr);
    const AtlasGlyph& larger = atlas.Add(Latin(), a, 48);
    EXPECT_GT(larger.height, first.height);
    EXPECT_NE(&atlas.Add(Arabic(), a, 24), &first);
    EXPECT_EQ(atlas.glyphCount(), 3u);
}

TEST(GlyphAtlasTest, AddingAGlyphDrawsItAndMarksItsPageDirty) {
    GlyphAtlas atlas(256);
    const AtlasGlyph& o = atlas.Add(Latin(), Latin().GlyphIndex(U'o'), 32);
    ASSERT_EQ(o.page, 0);
    EXPECT_EQ(o.rect.width, o.width);
    EXPECT_GT(o.width, 10);
    EXPECT_GT(o.bearingY, 10);  // an x-height letter: its top well above the baseline
    const AtlasPage& page = atlas.page(0);
    EXPECT_TRUE(page.dirty);
    EXPECT_TRUE(Contains(page.dirtyRect, o.rect));

    int inked = 0;
    for (int y = o.rect.y; y < o.rect.y + o.rect.height; ++y) {
        for (int x = o.rect.x; x < o.rect.x + o.rect.width; ++x) {
            // Coverage is one byte per pixel, row after row, so the pixel at x, y sits at y ×
            // page.size + x.
            const std::uint8_t value = page.coverage[static_cast<std::size_t>(y * page.size + x)];
            inked += value > 0 ? 1 : 0;
        }
    }
    // The bounds are loose on purpose of the shape: a 16×18 box has 288 pixels, so between 73 and
    // 287 of them must be inked.
    EXPECT_GT(inked, o.width * o.height / 4);
    EXPECT_LT(inked, o.width * o.height);  // the counter of the o is empty

    atlas.MarkClean(0);
    EXPECT_FALSE(atlas.page(0).dirty);
    atlas.Add(Latin(), Latin().GlyphIndex(U'o'), 32);
    EXPECT_FALSE(atlas.page(0).dirty);  // already there: nothing to upload

    const AtlasGlyph& x = atlas.Add(Latin(), Latin().GlyphIndex(U'x'), 32);
    EXPECT_TRUE(atlas.page(0).dirty);
    // Cleaning must also forget the old region. If it did not, the rectangle would grow to cover
    // both letters instead of matching the x alone.
    EXPECT_EQ(atlas.page(0).dirtyRect, x.rect);
}

TEST(GlyphAtlasTest, BlankGlyphsTakeNoSpace) {
    GlyphAtlas atlas(256);
    const AtlasGlyph& space = atlas.Add(Latin(), Latin().GlyphIndex(U' '), 32);
    // A blank glyph still gets an entry, but its page is -1, so the page must be checked before it
    // is used as an index.
    EXPECT_EQ(space.page, -1);
    EXPECT_TRUE(space.rect.empty());
    EXPECT_EQ(atlas.pageCount(), 0u);
}

TEST(GlyphAtlasTest, GlyphsArePackedApartAndSpillOntoNewPages) {
    GlyphAtlas atlas(256);
    std::vector<const AtlasGlyph*> glyphs;
    // Both fonts take turns so that their glyphs share pages. The pointers are kept while more
    // glyphs are added, which relies on entries never moving.
    for (std::uint32_t id = 1; id < 300; ++id) {
        const AtlasGlyph& glyph = atlas.Add(id % 2 == 0 ? Latin() : Arabic(), id, 40);
        if (glyph.page >= 0) {
            glyphs.push_back(&glyph);
        }
    }
    // Without a second page the test would say nothing about spilling over.
    ASSERT_GT(atlas.pageCount(), 1u);
    // The area left after keeping the padding free along all four page edges.
    const AtlasRect inside{GlyphAtlas::PADDING, GlyphAtlas::PADDING, 256 - 2 * GlyphAtlas::PADDING,
                           256 - 2 * GlyphAtlas::PADDING};
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        EXPECT_TRUE(Contains(inside, glyphs[i]->rect));
        for (std::size_t j = i + 1; j < glyphs.size(); ++j) {
            // Glyphs on different pages may have the same coordinates without overlapping.
            if (glyphs[i]->page != glyphs[j]->page) {
                continue;
            }
            // Grown by the padding, two rectangles still do not meet.
            const AtlasRect& a = glyphs[i]->rect;
            const AtlasRect& b = glyphs[j]->rect;
            // A gap along one axis is enough. With a padding of 1, a rectangle at x = 1 that is 10
            // wide needs its right neighbour to start at 12 or later.
            const bool apart = a.x + a.width + GlyphAtlas::PADDING <= b.x ||
                               b.x + b.width + GlyphAtlas::PADDING <= a.x ||
                               a.y + a.height + GlyphAtlas::PADDING <= b.y ||
                               b.y + b.height + GlyphAtlas::PADDING <= a.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    // Nothing has been marked clean, so a page must stay dirty after packing has moved on to the
    // next one.
    for (std::size_t p = 0; p < atlas.pageCount(); ++p) {
        EXPECT_TRUE(atlas.page(p).dirty);
    }
}

}  // namespace
}  // namespace tarnwick::engine::testing
