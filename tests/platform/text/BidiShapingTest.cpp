// Arabic through the whole pipeline: logical order across lines, right-to-left lines, joined
// letters, left-to-right numbers and words inside Arabic, and font fallback.

#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick::engine::testing {
namespace {

TEST(BidiShapingTest, ArabicWrapsInLogicalOrderAndEachLineRunsRightToLeft) {
    const std::string text = "السلام عليكم ورحمة الله وبركاته";
    const float width = WidthOf("السلام عليكم ورحمة") + 0.5f;
    ASSERT_GT(WidthOf("السلام عليكم ورحمة الله"), width);

    const LayoutRequest request = Request(text, width);
    const TextLayout layout = TestEngine().Layout(request);
    EXPECT_EQ(LineTexts(request, layout),
              (std::vector<std::string>{"السلام عليكم ورحمة ", "الله وبركاته"}));
    for (const auto& line : layout.lines) {
        EXPECT_TRUE(line.rightToLeft);
        // Later characters sit further left, the first one rightmost; no glyph is reversed.
        for (const auto& a : line.glyphs) {
            for (const auto& b : line.glyphs) {
                if (a.cluster < b.cluster) {
                    EXPECT_GT(a.x, b.x) << a.cluster << " before " << b.cluster;
                }
            }
            EXPECT_EQ(a.font, 1u);
        }
        // Start alignment in a right-to-left paragraph: flush with the field's right edge.
        EXPECT_NEAR(line.x + line.width, width, 0.01f);
    }
}

TEST(BidiShapingTest, ArabicLettersTakeTheirJoinedForms) {
    struct Case {
        std::string text;
        std::uint32_t cluster;  // the letter whose form is checked
        std::string alone;      // the same letter on its own (isolated form)
    };
    const std::vector<Case> cases = {
        {"بب", 0, "ب"},   // initial
        {"بب", 1, "ب"},   // final
        {"ببب", 1, "ب"},  // medial
        {"عليكم", 0, "ع"}, {"سلام", 0, "س"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.cluster));
        const TextLayout joined = TestEngine().Layout(Request(c.text));
        const TextLayout alone = TestEngine().Layout(Request(c.alone));
        const PositionedGlyph* form = GlyphAt(joined.lines.at(0), c.cluster);
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(alone.lines.at(0).glyphs.size(), 1u);
        EXPECT_NE(form->glyphId, alone.lines[0].glyphs[0].glyphId);
        EXPECT_NE(form->glyphId, 0u);
    }
    // Medial and initial forms differ too: the shaper looked at both neighbours.
    const TextLayout three = TestEngine().Layout(Request("ببب"));
    EXPECT_NE(GlyphAt(three.lines[0], 0)->glyphId, GlyphAt(three.lines[0], 1)->glyphId);
    EXPECT_NE(GlyphAt(three.lines[0], 1)->glyphId, GlyphAt(three.lines[0], 2)->glyphId);
}

TEST(BidiShapingTest, NumbersAndLatinWordsInsideArabicReadLeftToRight) {
    struct Case {
        std::string text;
        // Code point indices in the order their glyphs must appear from left to right.
        std::vector<std::uint32_t> leftToRight;
    };
    const std::vector<Case> cases = {
        // "العدد 123 هنا": the last word on the left, then 1 2 3, the first word on the right.
        {"العدد 123 هنا", {12, 6, 7, 8, 0}},
        {"السعر 25.50 دولار", {6, 7, 8, 9, 10}},
        // "مرحبا Hello عالم": Hello reads left to right between the two Arabic words.
        {"مرحبا Hello عالم", {12, 6, 7, 8, 9, 10, 0}},
        // Arabic inside an English sentence still reads right to left.
        {"Hello مرحبا world", {0, 10, 6, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout layout = TestEngine().Layout(Request(c.text));
        ASSERT_EQ(layout.lines.size(), 1u);
        float previous = -1e9f;
        for (std::uint32_t cluster : c.leftToRight) {
            const PositionedGlyph* glyph = GlyphAt(layout.lines[0], cluster);
            ASSERT_NE(glyph, nullptr) << cluster;
            EXPECT_GT(glyph->x, previous) << cluster;
            previous = glyph->x;
        }
    }
}

TEST(BidiShapingTest, EachRunUsesTheFirstFontWithItsCharacters) {
    const std::string text = "Hello مرحبا 42 世";
    const TextLayout layout = TestEngine().Layout(Request(text));
    const LayoutLine& line = layout.lines.at(0);
    struct Case {
        std::uint32_t cluster;
        std::uint16_t font;
        bool notdef;
    };
    const std::vector<Case> cases = {
        {0, 0, false},   // Latin in the Latin font
        {6, 1, false},   // Arabic in the Arabic font
        {11, 1, false},  // the space after an Arabic word stays in its font
        {12, 1, false},  // so do digits that font has
        {15, 0, true},   // no font has it: the first font's .notdef
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cluster);
        const PositionedGlyph* glyph = GlyphAt(line, c.cluster);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->font, c.font);
        EXPECT_EQ(glyph->glyphId == 0, c.notdef);
    }
    EXPECT_EQ(TestFonts()->FontFor(U'A'), 0u);
    EXPECT_EQ(TestFonts()->FontFor(U'ب'), 1u);
    EXPECT_EQ(TestFonts()->FontFor(U'世'), 0u);
}

TEST(BidiShapingTest, FontMetricsScaleWithTheSize) {
    for (std::size_t i = 0; i < TestFonts()->size(); ++i) {
        const Font& font = TestFonts()->font(i);
        const FontMetrics small = font.Metrics(20.0f);
        const FontMetrics large = font.Metrics(40.0f);
        EXPECT_GT(small.ascender, 0.0f);
        EXPECT_LT(small.descender, 0.0f);
        EXPECT_NEAR(small.lineHeight, small.ascender - small.descender + small.lineGap, 1e-4f);
        EXPECT_NEAR(large.lineHeight, 2.0f * small.lineHeight, 1e-4f);
        EXPECT_NEAR(large.ascender, 2.0f * small.ascender, 1e-4f);
    }
    EXPECT_EQ(Font::LoadFile(FontPath("NoSuchFont.ttf")), nullptr);
}

}  // namespace
}  // namespace tarnwick::engine::testing
