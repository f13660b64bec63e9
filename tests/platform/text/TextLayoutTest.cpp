// Line filling, hard breaks, alignment, best fit and paragraph direction, on the Noto fonts.

#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarnwick::engine::testing {
namespace {

// Lays out short English and Arabic strings with the shared engine and compares the lines,
// positions, sizes and directions that come back with expected ones. Most tests walk a table of
// cases: each case becomes a request, the fields under test are changed, and Layout's result is
// read directly or turned back into text by LineTexts. The wrapping and alignment tests measure
// their expected widths with WidthOf on the same engine, so no font metrics are written down here.
// Trailing spaces and line feeds are stripped before measuring, because they belong to a line's
// characters but not to its width.
std::string TrimEnd(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) {
        text.pop_back();
    }
    return text;
}

// Without a space, find returns npos and substr keeps the whole string, so "remedy" comes back
// entire while "fox jumps over " gives "fox".
std::string FirstWord(const std::string& text) {
    return text.substr(0, text.find(' '));
}

// The entries of lines keep their trailing spaces and line breaks, as LineTexts returns them, so
// joined together they give text again.
struct WrapCase {
    std::string text;
    std::vector<std::string> lines;
};

TEST(TextLayoutTest, EnglishParagraphWrapsBetweenTheExpectedWords) {
    const std::vector<WrapCase> cases = {
        {"The quick brown fox jumps over the lazy dog",
         {"The quick brown ", "fox jumps over ", "the lazy dog"}},
        {"Close the schools, open the clinics and keep the markets running.",
         {"Close the schools, open ", "the clinics and keep the ", "markets running."}},
        {"A well-known remedy", {"A well-", "known ", "remedy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The field is as wide as the widest expected line; each line plus the next word is wider.
        float width = 0.0f;
        for (const auto& line : c.lines) {
            width = std::max(width, WidthOf(TrimEnd(line)));
        }
        // Half a unit of slack keeps rounding from pushing the widest expected line out of its own
        // field.
        width += 0.5f;
        // Guards the table itself: if a line and the next word fitted together, the filler would
        // rightly join them and the expected break would be wrong. For the last case "A well-"
        // plus "known" has to be wider than the field.
        for (std::size_t i = 0; i + 1 < c.lines.size(); ++i) {
            const std::string joined = c.lines[i] + FirstWord(c.lines[i + 1]);
            ASSERT_GT(WidthOf(joined), width) << "the case does not force a break after line " << i;
        }

        const LayoutRequest request = Request(c.text, width);
        const TextLayout layout = TestEngine().Layout(request);
        EXPECT_EQ(LineTexts(request, layout), c.lines);
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            // Trailing spaces hang: the width is that of the words alone.
            EXPECT_NEAR(layout.lines[i].width, WidthOf(TrimEnd(c.lines[i])), 0.01f);
            EXPECT_FALSE(layout.lines[i].rightToLeft);
        }
        EXPECT_TRUE(layout.fits);
    }
}

TEST(TextLayoutTest, AWordWiderThanTheFieldBreaksInsideWithoutLosingCharacters) {
    struct Case {
        std::string text;
        float width;
    };
    const std::vector<Case> cases = {
        {"Pneumonoultramicroscopicsilicovolcanoconiosis", 100.0f},
        {"a Pneumonoultramicroscopicsilicovolcanoconiosis b", 100.0f},
        {"مستشفياتهممستشفياتهممستشفياتهم", 60.0f},
        // Narrower than any letter: one grapheme cluster per line, the combining diaeresis
        // staying with its i.
        {"nai\xcc\x88ve caf\xc3\xa9", 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const LayoutRequest request = Request(c.text, c.width);
        const TextLayout layout = TestEngine().Layout(request);
        ASSERT_GT(layout.lines.size(), 1u);
        std::string joined;
        for (const auto& text : LineTexts(request, layout)) {
            joined += text;
        }
        EXPECT_EQ(joined, c.text);

        // Line and glyph indices count code points, not bytes, so the text is decoded before it is
        // indexed.
        const std::u32string text = unicode::DecodeUtf8(c.text);
        const std::vector<bool> graphemes = unicode::GraphemeBoundaries(text);
        for (const auto& line : layout.lines) {
            EXPECT_TRUE(graphemes[line.firstCharacterIndex]) << line.firstCharacterIndex;
            std::u32string ink = text.substr(line.firstCharacterIndex, line.characterCount);
            while (!ink.empty() && ink.back() == U' ') {
                ink.pop_back();
            }
            const auto clusters = unicode::GraphemeBoundaries(ink);
            // The boundary flags include both the start and the end of the text, so a single
            // cluster counts 2. Such a line cannot be split further and may be wider than the
            // field; from two clusters on, the line has to fit.
            if (std::count(clusters.begin(), clusters.end(), true) > 2) {
                EXPECT_LE(line.width, c.width + 0.01f);
            }
            // Every line draws its own characters, starting with its first.
            ASSERT_FALSE(line.glyphs.empty());
            // The smallest cluster is searched for because in a right-to-left line the first glyph
            // in the list need not belong to the first character.
            std::uint32_t first = UINT32_MAX;
            for (const auto& glyph : line.glyphs) {
                EXPECT_GE(glyph.cluster, line.firstCharacterIndex);
                EXPECT_LT(glyph.cluster, line.firstCharacterIndex + line.characterCount);
                first = std::min(first, glyph.cluster);
            }
            EXPECT_EQ(first, line.firstCharacterIndex);
        }
        // Breaking inside a word counts as not fitting, even where the field is wide enough for
        // the pieces. Best fit depends on this to prefer a smaller size.
        EXPECT_FALSE(layout.fits);
    }
}

TEST(TextLayoutTest, HardLineBreaksStartNewLines) {
    // An empty line between two breaks is a line of its own, CR LF is one break rather than two,
    // and a break at the very end leaves an empty last line.
    const std::vector<WrapCase> cases = {
        {"one\ntwo\n\nthree", {"one\n", "two\n", "\n", "three"}},
        {"a\r\nb", {"a\r\n", "b"}},
        {"مرحبا\nعالم\n", {"مرحبا\n", "عالم\n", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Wide enough that none of these lines wraps, so each new line comes from a break
        // character.
        const LayoutRequest request = Request(c.text, 500.0f);
        const TextLayout layout = TestEngine().Layout(request);
        EXPECT_EQ(LineTexts(request, layout), c.lines);
        // Empty lines take up a full line height too, so the step is the same before and after
        // them.
        for (std::size_t i = 1; i < layout.lines.size(); ++i) {
            EXPECT_NEAR(layout.lines[i].baseline - layout.lines[i - 1].baseline,
                        layout.lines[0].height, 0.01f);
        }
        const std::u32string text = unicode::DecodeUtf8(c.text);
        for (const auto& line : layout.lines) {
            // Break characters belong to the line's character range but must not get a glyph, or
            // the font would draw something for them.
            for (const auto& glyph : line.glyphs) {
                EXPECT_NE(text[glyph.cluster], U'\n');
                EXPECT_NE(text[glyph.cluster], U'\r');
            }
        }
    }
}

TEST(TextLayoutTest, LineSpacingScalesTheDistanceBetweenBaselines) {
    LayoutRequest request = Request("one\ntwo");
    const TextLayout single = TestEngine().Layout(request);
    request.lineSpacing = 1.5f;
    const TextLayout spaced = TestEngine().Layout(request);
    const float singleStep = single.lines[1].baseline - single.lines[0].baseline;
    EXPECT_NEAR(spaced.lines[1].baseline - spaced.lines[0].baseline, 1.5f * singleStep, 0.01f);
    // The spacing applies to the whole block, not just to the gap between the lines: two lines of
    // height h grow from 2h to 3h, not to 2.5h.
    EXPECT_NEAR(spaced.size.y, 1.5f * single.size.y, 0.01f);
}

TEST(TextLayoutTest, HorizontalAlignmentPlacesEachLineInTheField) {
    using H = HorizontalAlignment;
    constexpr float FIELD = 300.0f;
    struct Case {
        H alignment;
        std::string text;  // trailing spaces hang and must not shift the ink
        float expectedX;   // as a fraction of the free space (field width minus line width)
    };
    // Left and Right name sides of the field whatever the script, while Start and End change sides
    // with the text's direction. If a line were 50 wide, 250 of the field would be free: Center
    // puts x at 125, and Start puts it at 0 for "Hello " but at 250 for the Arabic word.
    const std::vector<Case> cases = {
        {H::Left, "Hello ", 0.0f},   {H::Center, "Hello ", 0.5f}, {H::Right, "Hello ", 1.0f},
        {H::Start, "Hello ", 0.0f},  {H::End, "Hello ", 1.0f},    {H::Left, "مرحبا ", 0.0f},
        {H::Center, "مرحبا ", 0.5f}, {H::Right, "مرحبا ", 1.0f},  {H::Start, "مرحبا ", 1.0f},
        {H::End, "مرحبا ", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " alignment " + std::to_string(static_cast<int>(c.alignment)));
        LayoutRequest request = Request(c.text, FIELD);
        request.horizontalAlignment = c.alignment;
        const TextLayout layout = TestEngine().Layout(request);
        ASSERT_EQ(layout.lines.size(), 1u);
        const LayoutLine& line = layout.lines[0];
        EXPECT_NEAR(line.width, WidthOf(TrimEnd(c.text)), 0.01f);
        EXPECT_NEAR(line.x, (FIELD - line.width) * c.expectedX, 0.01f);
        // The ink (every glyph but the hanging space) spans [x, x + width].
        float left = 1e9f;
        float right = -1e9f;
        for (const auto& glyph : line.glyphs) {
            // Leaves out the last character, which is the trailing space in every case. Comparing
            // the cluster with the count works because the single line starts at index 0. In the
            // Arabic cases the space hangs on the left and would otherwise pull the left edge
            // outward.
            if (glyph.cluster + 1 < line.characterCount) {
                left = std::min(left, glyph.x);
                right = std::max(right, glyph.x + glyph.advance);
            }
        }
        EXPECT_NEAR(left, line.x, 0.01f);
        EXPECT_NEAR(right, line.x + line.width, 0.01f);
    }
}

TEST(TextLayoutTest, VerticalAlignmentPlacesTheBlockInTheField) {
    using V = VerticalAlignment;
    constexpr float HEIGHT = 200.0f;
    const std::vector<std::pair<V, float>> cases = {
        {V::Top, 0.0f}, {V::Middle, 0.5f}, {V::Bottom, 1.0f}};
    for (const auto& [alignment, fraction] : cases) {
        LayoutRequest request = Request("one\ntwo", 300.0f);
        request.height = HEIGHT;
        request.verticalAlignment = alignment;
        const TextLayout layout = TestEngine().Layout(request);
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_NEAR(layout.size.y, 2.0f * layout.lines[0].height, 0.01f);
        EXPECT_NEAR(layout.lines[0].top, (HEIGHT - layout.size.y) * fraction, 0.01f);
        const LayoutLine& line = layout.lines[0];
        // y grows downward, so the baseline has a larger value than the top of its line.
        EXPECT_GT(line.baseline, line.top);
        EXPECT_LT(line.baseline, line.top + line.height);
        EXPECT_NEAR(line.glyphs[0].y, line.baseline, 0.01f);
    }
}

TEST(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    const std::string longText =
        "The council asks every district to report new cases each morning, to keep the "
        "clinics open late and to explain the new measures to the people they serve.";
    struct Case {
        std::string text;
        float width;
        float height;
        float expected;  // 0: somewhere inside the range, checked below
    };
    const std::vector<Case> cases = {
        {longText, 300.0f, 120.0f, 0.0f},
        {"OK", 300.0f, 120.0f, 40.0f},
        {longText, 30.0f, 10.0f, 8.0f},  // fits at no size: the minimum
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12) + " in " + std::to_string(c.width));
        LayoutRequest request = Request(c.text, c.width);
        request.height = c.height;
        // The range replaces the size set by Request: "OK" is requested at 20 and still has to
        // grow to 40.
        request.bestFit = FontSizeRange{8.0f, 40.0f};
        const TextLayout layout = TestEngine().Layout(request);
        // A case with an exact answer ends here, since the checks below would fail at either end
        // of the range.
        if (c.expected != 0.0f) {
            EXPECT_FLOAT_EQ(layout.fontSize, c.expected);
            continue;
        }
        EXPECT_GT(layout.fontSize, 8.0f);
        EXPECT_LT(layout.fontSize, 40.0f);
        EXPECT_TRUE(layout.fits);
        EXPECT_LE(layout.size.y, c.height);
        // One unit larger no longer fits.
        LayoutRequest larger = request;
        // With the range still set the engine would pick a size again, and the larger size would
        // not be tried.
        larger.bestFit.reset();
        larger.fontSize = layout.fontSize + 1.0f;
        EXPECT_FALSE(TestEngine().Layout(larger).fits);
    }
}

TEST(TextLayoutTest, BestFitShrinksRatherThanBreakAWord) {
    LayoutRequest request = Request("Incomprehensibilities", 120.0f);
    // Tall enough for several lines, so breaking the word would allow a larger size. The layout
    // has to give up size instead and keep the word on one line.
    request.height = 200.0f;
    request.bestFit = FontSizeRange{8.0f, 40.0f};
    const TextLayout layout = TestEngine().Layout(request);
    EXPECT_EQ(layout.lines.size(), 1u);
    EXPECT_LE(layout.lines[0].width, 120.0f);
    EXPECT_LT(layout.fontSize, 40.0f);
}

TEST(TextLayoutTest, ParagraphDirectionComesFromTheRequestOrTheFirstStrongCharacter) {
    using D = ParagraphDirection;
    struct Case {
        std::string text;
        D direction;
        std::vector<bool> rightToLeft;  // per line
    };
    // Digits are not strong characters, so "123" leaves the decision to the Arabic letters after
    // it, and "42" alone falls back to left to right. An explicit direction wins over the letters.
    const std::vector<Case> cases = {
        {"مرحبا Hello", D::Auto, {true}},
        {"Hello مرحبا", D::Auto, {false}},
        {"123 مرحبا", D::Auto, {true}},
        {"مرحبا\nHello\n42", D::Auto, {true, false, true}},  // a neutral paragraph: the text's
        {"مرحبا", D::LeftToRight, {false}},
        {"Hello", D::RightToLeft, {true}},
        {"42", D::Auto, {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LayoutRequest request = Request(c.text);
        request.direction = c.direction;
        const TextLayout layout = TestEngine().Layout(request);
        std::vector<bool> rightToLeft;
        // These requests have no width and do not wrap, so each line stands for one paragraph and
        // the flags can be compared one to one.
        for (const auto& line : layout.lines) {
            rightToLeft.push_back(line.rightToLeft);
        }
        EXPECT_EQ(rightToLeft, c.rightToLeft);
    }
}

TEST(TextLayoutTest, EmptyTextHasNoLines) {
    const TextLayout layout = TestEngine().Layout(Request("", 100.0f));
    // Empty text differs from text ending in a break, which does get an empty last line.
    EXPECT_TRUE(layout.lines.empty());
    EXPECT_EQ(layout.size, Vector2{});
}

}  // namespace
}  // namespace tarnwick::engine::testing
