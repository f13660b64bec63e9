/*
 * Turns a request into lines of positioned glyphs in two stages. Analyze decodes the text, splits
 * it at hard breaks and works out what holds at any font size: direction levels, break
 * opportunities, a script and font for each character, and advances in ems. LayOut then fills
 * lines against the field width divided by the size, shapes them, and scales and aligns the
 * result. Because the analysis is in ems, best fit runs Analyze once and LayOut for several sizes.
 * LayOut needs a finished Analyze on the same object, and both stages shape through one shared
 * buffer.
 */
#include "platform/text/TextLayoutEngine.h"

#include "platform/text/Unicode.h"

#include <fribidi.h>
#include <hb.h>
#include <linebreak.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarnwick::engine {
namespace {

// The same code point arrays are handed to FriBidi, libunibreak and HarfBuzz without conversion,
// which only works while their character types are this one.
static_assert(std::is_same_v<FriBidiChar, std::uint32_t>);
static_assert(std::is_same_v<utf32_t, std::uint32_t>);
static_assert(std::is_same_v<hb_codepoint_t, std::uint32_t>);

using CodePoints = std::vector<std::uint32_t>;

// Width comparisons allow for float rounding, in canvas units.
constexpr float WIDTH_TOLERANCE = 1e-3f;

// Vertical tab, form feed and U+2028 are not listed: they break the line but stay inside the
// paragraph, where FindLineEnd meets them as mandatory breaks.
bool IsParagraphSeparator(std::uint32_t c) {
    return c == '\n' || c == '\r' || c == 0x1C || c == 0x1D || c == 0x1E || c == 0x85 ||
           c == 0x2029;
}

// Scripts that say nothing about which writing system a character belongs to, so it has to be
// decided from its neighbours.
bool IsVague(hb_script_t script) {
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED ||
           script == HB_SCRIPT_UNKNOWN || script == HB_SCRIPT_INVALID;
}

// A shaped glyph in ems (multiples of the font size), before alignment.
struct ShapedGlyph {
    std::uint16_t font = 0;
    std::uint32_t glyphId = 0;
    float x = 0.0f;
    float y = 0.0f;             // up from the baseline
    std::uint32_t cluster = 0;  // index in the paragraph
    float advance = 0.0f;
    bool unsafeToBreak = false;  // cutting the text where this glyph's cluster starts reshapes
};

// A logical run of the paragraph as shaped whole: one level, script and font.
struct ShapedRun {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    bool rightToLeft = false;
    std::vector<ShapedGlyph> glyphs;  // visual order, x without the pen
};

// One line in ems with its pen starting at 0; LayOut applies the size, the offset and the
// alignment.
struct ShapedLine {
    std::vector<ShapedGlyph> glyphs;
    float width = 0.0f;   // without hanging spaces
    float offset = 0.0f;  // added to every glyph so the ink box starts at 0
};

// One hard-break-delimited paragraph with everything that does not depend on the font size.
struct Paragraph {
    std::uint32_t start = 0;  // in the text
    std::uint32_t length = 0;
    std::uint32_t terminatorLength = 0;
    FriBidiParType direction = FRIBIDI_PAR_LTR;
    std::vector<FriBidiCharType> types;
    // One embedding level per character; odd levels run right to left.
    std::vector<FriBidiLevel> levels;
    std::vector<char> breaks;  // breaks[i]: may the line break after character i
    std::vector<bool> graphemes;
    std::vector<std::uint16_t> fonts;
    std::vector<hb_script_t> scripts;
    // Holds length + 1 entries, so the advance of [a, b) is widthBefore[b] - widthBefore[a], even
    // when b is the end.
    std::vector<float> widthBefore;  // em advance of the characters before index i
    std::vector<bool> hanging;
    // In logical order and without gaps, which lets WholeRunGlyphs search them by binary search.
    std::vector<ShapedRun> runs;
    std::vector<bool> unsafeBefore;  // cutting the text before i needs the pieces reshaped

    bool rightToLeft() const { return direction == FRIBIDI_PAR_RTL; }
    // Trailing hanging spaces are left out: with advances of 0.5 em, "ab " measures 1.0, not 1.5.
    // A range of nothing but such spaces measures 0.
    float Width(std::uint32_t from, std::uint32_t to) const {
        while (to > from && hanging[to - 1]) {
            --to;
        }
        return widthBefore[to] - widthBefore[from];
    }
};

struct Analysis {
    std::u32string text;
    std::u32string shaping;  // the text as shaped: tabs and in-paragraph breaks as spaces
    // The same two as the C libraries take them.
    CodePoints textUnits;
    // Shaping replaces characters one for one, so an index means the same character in all four
    // arrays.
    CodePoints shapingUnits;
    std::vector<Paragraph> paragraphs;
    // Every line takes the tallest metrics (at size 1) of the first font and the fonts the text
    // uses, so lines of mixed scripts keep one pitch.
    FontMetrics metrics;
};

// Half-open range [begin, end) of one paragraph. Trailing spaces are inside it; the paragraph's
// terminator is not.
struct LineSpan {
    std::uint32_t paragraph = 0;
    std::uint32_t begin = 0;  // in the paragraph
    std::uint32_t end = 0;
    bool brokeInsideWord = false;
};

// Owns one HarfBuzz buffer and destroys it once, which is why copying is disabled.
class HarfBuzzBuffer {
public:
    HarfBuzzBuffer() : buffer_(hb_buffer_create()) {}
    ~HarfBuzzBuffer() { hb_buffer_destroy(buffer_); }
    HarfBuzzBuffer(const HarfBuzzBuffer&) = delete;
    HarfBuzzBuffer& operator=(const HarfBuzzBuffer&) = delete;
    hb_buffer_t* get() const { return buffer_; }

private:
    hb_buffer_t* buffer_;
};

// Works on a single request. It keeps references to the font stack and the request, so both must
// outlive it. Call Analyze once, then LayOut as often as sizes need trying; LayOut only reads the
// analysis.
class Engine {
public:
    Engine(const FontStack& fonts, const LayoutRequest& request)
        : fonts_(fonts), request_(request) {}

    void Analyze();
    TextLayout LayOut(float size);

private:
    void AnalyzeParagraph(Paragraph& paragraph, FriBidiParType fallbackDirection);
    void ResolveScripts(Paragraph& paragraph) const;
    void ChooseFonts(Paragraph& paragraph) const;
    void MeasureParagraph(Paragraph& paragraph);
    // Shapes [offset, offset + length) of the paragraph, one run, with [contextBegin, contextEnd)
    // around it as context, and hands each glyph to `visit`.
    template <typename Visit>
    void Shape(const Paragraph& paragraph, std::uint32_t contextBegin, std::uint32_t contextEnd,
               std::uint32_t offset, std::uint32_t length, bool rightToLeft, Visit&& visit);
    ShapedLine ShapeLine(const Paragraph& paragraph, std::uint32_t begin, std::uint32_t end);
    std::uint32_t FindLineEnd(const Paragraph& paragraph, std::uint32_t begin, std::uint32_t maxEnd,
                              float maxWidth, bool& brokeInsideWord) const;

    const FontStack& fonts_;
    const LayoutRequest& request_;
    Analysis analysis_;
    // Reused by each Shape call, which clears it first, so glyph pointers taken from it last only
    // until the next call.
    HarfBuzzBuffer buffer_;
};

void Engine::Analyze() {
    static std::once_flag lineBreakTables;
    // libunibreak's tables are global to the process, so they are prepared once even when several
    // threads lay out text at the same time.
    std::call_once(lineBreakTables, [] { init_linebreak(); });

    analysis_.text = unicode::DecodeUtf8(request_.text);
    analysis_.shaping = analysis_.text;
    for (auto& c : analysis_.shaping) {
        // These have no useful glyph, so they are shaped as spaces. The original text keeps them,
        // since line breaking and direction analysis treat them differently from a space.
        if (c == '\t' || c == 0x0B || c == 0x0C || c == 0x2028) {
            c = ' ';
        }
    }
    analysis_.textUnits.assign(analysis_.text.begin(), analysis_.text.end());
    analysis_.shapingUnits.assign(analysis_.shaping.begin(), analysis_.shaping.end());
    analysis_.metrics = fonts_.primary().Metrics(1.0f);
    // Empty text gets no paragraph, so LayOut produces no lines and a size of zero; the metrics
    // set above are still the first font's.
    if (analysis_.text.empty()) {
        return;
    }

    // Used for paragraphs without a strong character of their own. It comes from the whole text,
    // so a line of digits between Arabic paragraphs runs right to left as well. With an explicit
    // direction it is not consulted.
    FriBidiParType fallback = FRIBIDI_PAR_LTR;
    if (request_.direction == ParagraphDirection::Auto) {
        std::vector<FriBidiCharType> types(analysis_.text.size());
        fribidi_get_bidi_types(analysis_.textUnits.data(),
                               static_cast<FriBidiStrIndex>(types.size()), types.data());
        const FriBidiParType first =
            fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(types.size()));
        fallback = first == FRIBIDI_PAR_RTL ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    }

    const auto count = static_cast<std::uint32_t>(analysis_.text.size());
    std::uint32_t start = 0;
    // The loop goes one step past the last character so that the end of the text closes a
    // paragraph too. Text ending in a separator therefore gets an empty last paragraph: "a\n"
    // gives one of length 1 and one of length 0.
    for (std::uint32_t i = 0; i <= count; ++i) {
        if (i < count && !IsParagraphSeparator(analysis_.text[i])) {
            continue;
        }
        Paragraph paragraph;
        paragraph.start = start;
        paragraph.length = i - start;
        if (i < count) {
            // A carriage return followed by a line feed is one break of two characters. In
            // "a\r\nb" the first paragraph has length 1 and terminator 2, and the next starts at
            // index 3.
            paragraph.terminatorLength =
                analysis_.text[i] == '\r' && i + 1 < count && analysis_.text[i + 1] == '\n' ? 2 : 1;
        }
        const std::uint32_t next = i + paragraph.terminatorLength;
        AnalyzeParagraph(paragraph, fallback);
        analysis_.paragraphs.push_back(std::move(paragraph));
        if (i == count) {
            break;
        }
        start = next;
        // The loop's own increment then lands on the first character after the terminator.
        i = next - 1;
    }

    std::vector<bool> used(fonts_.size(), false);
    // The first font always counts, so the line pitch does not fall below its own when the text is
    // drawn from fallback fonts.
    used[0] = true;
    for (const auto& paragraph : analysis_.paragraphs) {
        for (std::uint16_t font : paragraph.fonts) {
            used[font] = true;
        }
    }
    FontMetrics& metrics = analysis_.metrics;
    for (std::size_t f = 0; f < used.size(); ++f) {
        if (!used[f]) {
            continue;
        }
        const FontMetrics m = fonts_.font(f).Metrics(1.0f);
        metrics.ascender = std::max(metrics.ascender, m.ascender);
        // Descenders are negative, so the smallest is the deepest.
        metrics.descender = std::min(metrics.descender, m.descender);
        metrics.lineGap = std::max(metrics.lineGap, m.lineGap);
    }
    // Subtracting the negative descender adds its depth: 0.9 - (-0.3) + 0.1 gives 1.3 ems per
    // line.
    metrics.lineHeight = metrics.ascender - metrics.descender + metrics.lineGap;
}

// Fills in one paragraph, and the order matters: fonts are chosen after the levels and scripts are
// known, and MeasureParagraph cuts runs where any of the three changes. An empty paragraph passes
// through with empty arrays but still gets a direction, which decides its alignment.
void Engine::AnalyzeParagraph(Paragraph& paragraph, FriBidiParType fallbackDirection) {
    const std::uint32_t n = paragraph.length;
    const std::uint32_t* text = analysis_.textUnits.data() + paragraph.start;
    const auto length = static_cast<FriBidiStrIndex>(n);

    paragraph.types.resize(n);
    fribidi_get_bidi_types(text, length, paragraph.types.data());
    switch (request_.direction) {
        case ParagraphDirection::LeftToRight:
            paragraph.direction = FRIBIDI_PAR_LTR;
            break;
        case ParagraphDirection::RightToLeft:
            paragraph.direction = FRIBIDI_PAR_RTL;
            break;
        case ParagraphDirection::Auto: {
            const FriBidiParType own = fribidi_get_par_direction(paragraph.types.data(), length);
            // FRIBIDI_PAR_ON means no strong character was found.
            paragraph.direction = own == FRIBIDI_PAR_ON ? fallbackDirection : own;
            break;
        }
    }
    paragraph.levels.assign(n, paragraph.rightToLeft() ? 1 : 0);
    if (n > 0) {
        std::vector<FriBidiBracketType> brackets(n);
        fribidi_get_bracket_types(text, length, paragraph.types.data(), brackets.data());
        // FriBidi writes its resolved direction back through this pointer, so it gets a copy and
        // the paragraph keeps the direction chosen above.
        FriBidiParType direction = paragraph.direction;
        if (fribidi_get_par_embedding_levels_ex(paragraph.types.data(), brackets.data(), length,
                                                &direction, paragraph.levels.data()) == 0) {
            // A result of 0 means FriBidi failed. The levels may be half written by then, so the
            // whole paragraph returns to its base level.
            paragraph.levels.assign(n, paragraph.rightToLeft() ? 1 : 0);
        }
    }

    paragraph.breaks.assign(n, LINEBREAK_NOBREAK);
    if (n > 0) {
        set_linebreaks_utf32(text, n, nullptr, paragraph.breaks.data());
    }
    // A true entry means a cluster starts at that index. FindLineEnd reads up to index length
    // itself, so the result has to cover the position after the last character.
    paragraph.graphemes =
        unicode::GraphemeBoundaries(std::u32string_view(analysis_.text).substr(paragraph.start, n));
    paragraph.hanging.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        paragraph.hanging[i] = unicode::IsHangingSpace(text[i]);
    }
    // These three calls depend on each other in this order.
    ResolveScripts(paragraph);
    ChooseFonts(paragraph);
    MeasureParagraph(paragraph);
}

// Common and inherited characters (spaces, digits, punctuation, marks) take the script of the
// character before them, or after them at the start of a paragraph.
void Engine::ResolveScripts(Paragraph& paragraph) const {
    const std::uint32_t n = paragraph.length;
    hb_unicode_funcs_t* unicodeFuncs = hb_unicode_funcs_get_default();
    paragraph.scripts.resize(n);
    hb_script_t last = HB_SCRIPT_INVALID;
    for (std::uint32_t i = 0; i < n; ++i) {
        const hb_script_t script =
            hb_unicode_script(unicodeFuncs, analysis_.shaping[paragraph.start + i]);
        if (!IsVague(script)) {
            last = script;
        }
        // Until a definite script turns up this stores HB_SCRIPT_INVALID, which the step after the
        // loop replaces. In "12 abc" the first three entries are filled in afterwards with Latin,
        // taken from the "a".
        paragraph.scripts[i] = last;
    }
    // The vague characters before the first definite one take its script; Latin if there is none.
    const auto definite = std::find_if(paragraph.scripts.begin(), paragraph.scripts.end(),
                                       [](hb_script_t s) { return s != HB_SCRIPT_INVALID; });
    const hb_script_t leading = definite != paragraph.scripts.end() ? *definite : HB_SCRIPT_LATIN;
    // When no definite script exists, definite is the end iterator and the whole paragraph becomes
    // Latin.
    std::fill(paragraph.scripts.begin(), definite, leading);
}

// A grapheme cluster takes the first font of the stack that has all its characters. Clusters of
// common characters keep the font of the cluster before them (or after them) when it has them,
// so an Arabic sentence keeps its spaces, digits and punctuation in the Arabic font.
void Engine::ChooseFonts(Paragraph& paragraph) const {
    const std::uint32_t n = paragraph.length;
    const char32_t* chars = analysis_.shaping.data() + paragraph.start;
    hb_unicode_funcs_t* unicodeFuncs = hb_unicode_funcs_get_default();
    paragraph.fonts.assign(n, 0);

    struct Cluster {
        std::uint32_t begin;
        std::uint32_t end;
        bool common;
        std::uint16_t font;
    };
    // Fonts are chosen for whole grapheme clusters, because a base letter and its marks drawn from
    // different fonts could not be shaped together.
    std::vector<Cluster> clusters;
    for (std::uint32_t i = 0; i < n;) {
        std::uint32_t end = i + 1;
        while (end < n && !paragraph.graphemes[end]) {
            ++end;
        }
        bool common = true;
        // One character with a definite script is enough to make the cluster not common.
        for (std::uint32_t k = i; k < end && common; ++k) {
            common = IsVague(hb_unicode_script(unicodeFuncs, chars[k]));
        }
        clusters.push_back({i, end, common, 0});
        i = end;
    }

    auto firstCovering = [&](const Cluster& cluster) {
        for (std::size_t f = 0; f < fonts_.size(); ++f) {
            if (fonts_.Covers(f, chars + cluster.begin, chars + cluster.end)) {
                return static_cast<std::uint16_t>(f);
            }
        }
        // No font has the entire cluster, so the one that shows its first character is taken, or
        // the first font when none does.
        return fonts_.FontFor(chars[cluster.begin]);
    };
    auto covers = [&](std::uint16_t font, const Cluster& cluster) {
        return fonts_.Covers(font, chars + cluster.begin, chars + cluster.end);
    };

    // Clusters with a definite script are settled first, since a common cluster may look ahead to
    // one of them in the next pass.
    for (auto& cluster : clusters) {
        if (!cluster.common) {
            cluster.font = firstCovering(cluster);
        }
    }
    for (std::size_t c = 0; c < clusters.size(); ++c) {
        Cluster& cluster = clusters[c];
        if (!cluster.common) {
            continue;
        }
        // The cluster before is already final here, common or not, so its font carries along a
        // whole stretch of spaces and digits.
        if (c > 0 && covers(clusters[c - 1].font, cluster)) {
            cluster.font = clusters[c - 1].font;
            continue;
        }
        // Common clusters further on have no font yet and are skipped. With "(" before an Arabic
        // word the search reaches the word, and the bracket takes its font if that font has one.
        std::size_t next = c + 1;
        while (next < clusters.size() && clusters[next].common) {
            ++next;
        }
        if (next < clusters.size() && covers(clusters[next].font, cluster)) {
            cluster.font = clusters[next].font;
        } else {
            cluster.font = firstCovering(cluster);
        }
    }
    for (const auto& cluster : clusters) {
        std::fill(paragraph.fonts.begin() + cluster.begin, paragraph.fonts.begin() + cluster.end,
                  cluster.font);
    }
}

// The characters from offset on must share one level, script and font, because only those of the
// first are looked up. Glyphs reach visit in visual order, with positions in ems and clusters
// counted from the paragraph's start.
template <typename Visit>
void Engine::Shape(const Paragraph& paragraph, std::uint32_t contextBegin, std::uint32_t contextEnd,
                   std::uint32_t offset, std::uint32_t length, bool rightToLeft, Visit&& visit) {
    hb_buffer_t* buffer = buffer_.get();
    hb_buffer_clear_contents(buffer);
    // HarfBuzz sees the whole context but returns glyphs only for the given part, so Arabic
    // letters at its edges still join to their neighbours.
    hb_buffer_add_utf32(buffer, analysis_.shapingUnits.data() + paragraph.start + contextBegin,
                        static_cast<int>(contextEnd - contextBegin), offset - contextBegin,
                        static_cast<int>(length));
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, paragraph.scripts[offset]);
    const Font& font = fonts_.font(paragraph.fonts[offset]);
    hb_shape(font.harfBuzzFont(), buffer, nullptr, 0);

    unsigned int glyphCount = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &glyphCount);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    // Positions are taken as font units: an advance of 500 in a font with 1000 units per em
    // becomes 0.5.
    const float perUnit = 1.0f / static_cast<float>(font.unitsPerEm());
    for (unsigned int g = 0; g < glyphCount; ++g) {
        ShapedGlyph glyph;
        glyph.font = paragraph.fonts[offset];
        glyph.glyphId = infos[g].codepoint;
        // HarfBuzz numbers clusters from the start of the array it was given, the context. With a
        // context starting at 10, its cluster 2 is character 12 of the paragraph.
        glyph.cluster = infos[g].cluster + contextBegin;
        glyph.x = static_cast<float>(positions[g].x_offset) * perUnit;
        glyph.y = static_cast<float>(positions[g].y_offset) * perUnit;
        glyph.advance = static_cast<float>(positions[g].x_advance) * perUnit;
        glyph.unsafeToBreak =
            (hb_glyph_info_get_glyph_flags(&infos[g]) & HB_GLYPH_FLAG_UNSAFE_TO_BREAK) != 0;
        visit(glyph);
    }
}

// Runs of one level, script and font over the logical paragraph give each character the advance
// it takes when the paragraph is not broken; line filling measures with these.
void Engine::MeasureParagraph(Paragraph& paragraph) {
    const std::uint32_t n = paragraph.length;
    std::vector<float> advances(n, 0.0f);
    for (std::uint32_t runStart = 0; runStart < n;) {
        std::uint32_t runEnd = runStart + 1;
        while (runEnd < n && paragraph.levels[runEnd] == paragraph.levels[runStart] &&
               paragraph.scripts[runEnd] == paragraph.scripts[runStart] &&
               paragraph.fonts[runEnd] == paragraph.fonts[runStart]) {
            ++runEnd;
        }
        ShapedRun run;
        run.begin = runStart;
        run.end = runEnd;
        run.rightToLeft = (paragraph.levels[runStart] & 1) != 0;
        // The whole paragraph is the context, so letters on either side of a run's edge take the
        // forms they have in unbroken text.
        Shape(paragraph, 0, n, runStart, runEnd - runStart, run.rightToLeft,
              [&](const ShapedGlyph& glyph) {
                  // A glyph's advance goes to the first character of its cluster. For a ligature
                  // of "fi" the "f" gets all of it and the "i" gets 0, so a break between them
                  // measures as if the line held the whole ligature.
                  advances[glyph.cluster] += glyph.advance;
                  run.glyphs.push_back(glyph);
              });
        paragraph.runs.push_back(std::move(run));
        runStart = runEnd;
    }
    // One entry more than there are characters, so a cut at the very end can be looked up without
    // a special case.
    paragraph.unsafeBefore.assign(n + 1, false);
    for (const auto& run : paragraph.runs) {
        for (const auto& glyph : run.glyphs) {
            if (glyph.unsafeToBreak) {
                paragraph.unsafeBefore[glyph.cluster] = true;
            }
        }
    }
    // Running totals make the width of any range a single subtraction, which keeps trying many
    // line ends cheap.
    paragraph.widthBefore.assign(n + 1, 0.0f);
    for (std::uint32_t i = 0; i < n; ++i) {
        paragraph.widthBefore[i + 1] = paragraph.widthBefore[i] + advances[i];
    }
}

// The paragraph's run holding [low, high) when its glyphs can be reused for a line's run there:
// same direction, and cut only where cutting is safe.
const ShapedRun* WholeRunGlyphs(const Paragraph& paragraph, std::uint32_t low, std::uint32_t high,
                                bool rightToLeft) {
    // Finds the first run that ends after low. With runs [0, 5) and [5, 9), low 5 gives the
    // second, as a run's end is exclusive.
    const auto run =
        std::upper_bound(paragraph.runs.begin(), paragraph.runs.end(), low,
                         [](std::uint32_t index, const ShapedRun& r) { return index < r.end; });
    if (run == paragraph.runs.end() || run->begin > low || high > run->end ||
        run->rightToLeft != rightToLeft) {
        return nullptr;
    }
    // A cut at the run's own edge needs no check, as the run was shaped separately from its
    // neighbours; a cut inside it must not fall where HarfBuzz flagged the cluster.
    const bool cutsAreSafe = (low == run->begin || !paragraph.unsafeBefore[low]) &&
                             (high == run->end || !paragraph.unsafeBefore[high]);
    return cutsAreSafe ? &*run : nullptr;
}

// Reorders [begin, end) of the paragraph visually and shapes it run by run, without context
// from the neighbouring lines.
ShapedLine Engine::ShapeLine(const Paragraph& paragraph, std::uint32_t begin, std::uint32_t end) {
    ShapedLine line;
    const std::uint32_t length = end - begin;
    if (length == 0) {
        return line;
    }

    // A copy, because reordering also resets the levels of white space at the line's end to the
    // paragraph's level, and where that falls differs from line to line.
    std::vector<FriBidiLevel> levels(paragraph.levels.begin() + begin,
                                     paragraph.levels.begin() + end);
    std::vector<FriBidiStrIndex> map(length);
    // Starts as the identity; reordering permutes it so that map[v] is the logical index shown at
    // visual position v.
    for (std::uint32_t i = 0; i < length; ++i) {
        map[i] = static_cast<FriBidiStrIndex>(i);
    }
    if (fribidi_reorder_line(0, paragraph.types.data() + begin,
                             static_cast<FriBidiStrIndex>(length), 0, paragraph.direction,
                             levels.data(), nullptr, map.data()) == 0) {
        // When reordering fails, the line stays in logical order with the paragraph's own levels,
        // since both arrays may have been changed.
        for (std::uint32_t i = 0; i < length; ++i) {
            map[i] = static_cast<FriBidiStrIndex>(i);
            levels[i] = paragraph.levels[begin + i];
        }
    }

    float pen = 0.0f;
    float hanging = 0.0f;
    std::uint32_t inkEnd = end;
    // Everything from inkEnd on is hanging space. A line of spaces only ends with inkEnd equal to
    // begin and a width of 0.
    while (inkEnd > begin && paragraph.hanging[inkEnd - 1]) {
        --inkEnd;
    }
    for (std::uint32_t v = 0; v < length;) {
        const auto first = static_cast<std::uint32_t>(map[v]);
        const FriBidiLevel level = levels[first];
        const bool rightToLeft = (level & 1) != 0;
        std::uint32_t previous = first;
        std::uint32_t w = v + 1;
        for (; w < length; ++w) {
            const auto logical = static_cast<std::uint32_t>(map[w]);
            // Inside a right-to-left run the logical index falls by one at each visual step. Below
            // index 0 the unsigned value wraps to a huge number that matches no character, which
            // ends the run.
            const std::uint32_t expected = rightToLeft ? previous - 1 : previous + 1;
            if (logical != expected || levels[logical] != level ||
                paragraph.scripts[begin + logical] != paragraph.scripts[begin + first] ||
                paragraph.fonts[begin + logical] != paragraph.fonts[begin + first]) {
                break;
            }
            previous = logical;
        }
        // The run was walked visually, so its logical ends may come in either order. Visual
        // indices 4, 3, 2 give the range [2, 5), moved by begin into paragraph positions.
        const std::uint32_t low = std::min(first, previous) + begin;
        const std::uint32_t high = std::max(first, previous) + begin + 1;
        // Takes the glyph by value, as the paragraph's stored glyphs must keep positions without
        // the pen for the next line or size. Hanging space still moves the pen, since it is drawn
        // in sequence, and is totalled separately.
        auto place = [&](ShapedGlyph glyph) {
            glyph.x += pen;
            pen += glyph.advance;
            if (glyph.cluster >= inkEnd) {
                hanging += glyph.advance;
            }
            line.glyphs.push_back(glyph);
        };
        // Where HarfBuzz says the cuts are safe, the paragraph's own glyphs are the line's.
        const ShapedRun* whole = WholeRunGlyphs(paragraph, low, high, rightToLeft);
        if (whole != nullptr) {
            // Clusters rise along a left-to-right run and fall along a right-to-left one.
            const auto& glyphs = whole->glyphs;
            // Selects the glyphs of [low, high) from the run. For a right-to-left run with
            // clusters 9 to 5 and the range [6, 8), the first search skips 9 and 8 and the second
            // stops before 5, leaving 7 and 6.
            const auto from =
                std::partition_point(glyphs.begin(), glyphs.end(), [&](const ShapedGlyph& g) {
                    return rightToLeft ? g.cluster >= high : g.cluster < low;
                });
            const auto to = std::partition_point(from, glyphs.end(), [&](const ShapedGlyph& g) {
                return rightToLeft ? g.cluster >= low : g.cluster < high;
            });
            std::for_each(from, to, place);
        } else {
            // The context is the line alone, so a letter cut off from its neighbour takes its end
            // form instead of joining to a character on another line.
            Shape(paragraph, begin, end, low, high - low, rightToLeft, place);
        }
        v = w;
    }

    line.width = pen - hanging;
    // Hanging spaces sit at the paragraph's end: on the right in left-to-right text, on the left
    // in right-to-left text, outside the ink box either way.
    line.offset = paragraph.rightToLeft() ? -hanging : 0.0f;
    return line;
}

// Returns the end of the longest line from begin that fits maxWidth, in ems, and does not pass
// maxEnd. A maxWidth of 0 means no limit. With advances of 0.5 and a limit of 3, "hello world"
// ends at 6: "hello " measures 2.5 without its space, while the whole text measures 5.5. The
// result is 0 only when maxEnd falls inside the first grapheme cluster, which LayOut's retry loop
// checks for.
std::uint32_t Engine::FindLineEnd(const Paragraph& paragraph, std::uint32_t begin,
                                  std::uint32_t maxEnd, float maxWidth,
                                  bool& brokeInsideWord) const {
    brokeInsideWord = false;
    // 0 can stand for none here, since a line end is at least begin + 1.
    std::uint32_t lastFit = 0;
    std::uint32_t firstCandidate = 0;
    for (std::uint32_t end = begin + 1; end <= maxEnd; ++end) {
        // The paragraph's last character is left out, as its end closes the line anyway.
        const bool mandatory =
            end < paragraph.length && paragraph.breaks[end - 1] == LINEBREAK_MUSTBREAK;
        const bool candidate = end == paragraph.length || mandatory ||
                               paragraph.breaks[end - 1] == LINEBREAK_ALLOWBREAK;
        if (!candidate) {
            continue;
        }
        if (firstCandidate == 0) {
            firstCandidate = end;
        }
        if (maxWidth > 0.0f && paragraph.Width(begin, end) > maxWidth) {
            break;
        }
        lastFit = end;
        // A mandatory break ends the line even when more text would fit.
        if (mandatory) {
            break;
        }
    }
    if (lastFit != 0) {
        return lastFit;
    }
    // The first word alone is too wide: take as many grapheme clusters of it as fit, at least one.
    brokeInsideWord = true;
    // The search stays within the first word. When maxEnd cuts that word short no candidate was
    // seen, and maxEnd is the limit instead.
    const std::uint32_t limit = firstCandidate != 0 ? firstCandidate : maxEnd;
    std::uint32_t end = 0;
    for (std::uint32_t boundary = begin + 1; boundary <= limit; ++boundary) {
        // A cut inside a grapheme cluster would separate a base letter from its marks. The word's
        // own end is accepted without asking.
        if (!paragraph.graphemes[boundary] && boundary != firstCandidate) {
            continue;
        }
        // The first boundary is taken even when it is too wide, so that a very narrow field still
        // moves forward.
        if (end != 0 && paragraph.Width(begin, boundary) > maxWidth) {
            break;
        }
        end = boundary;
    }
    return end;
}

// Lays the analysed text out at one size, first filling all lines in ems and then placing them.
// Two passes are needed because alignment without a field width goes by the widest line, and
// vertical alignment by the number of lines. The size must be above 0, as the field width is
// divided by it.
TextLayout Engine::LayOut(float size) {
    TextLayout layout;
    layout.fontSize = size;
    const bool wrapping = request_.wrap && request_.width > 0.0f;
    // The field width in ems: 320 units at size 32 is about 10. Line filling can then compare it
    // with the stored advances directly. 0 turns the limit off.
    const float maxWidth = wrapping ? (request_.width + WIDTH_TOLERANCE) / size : 0.0f;

    struct Laid {
        LineSpan span;
        ShapedLine shaped;
    };
    std::vector<Laid> laid;
    for (std::uint32_t p = 0; p < analysis_.paragraphs.size(); ++p) {
        const Paragraph& paragraph = analysis_.paragraphs[p];
        std::uint32_t begin = 0;
        // The body runs once even for an empty paragraph, which gives a blank line its height.
        do {
            bool brokeInsideWord = false;
            std::uint32_t end =
                paragraph.length == 0
                    ? 0
                    : FindLineEnd(paragraph, begin, paragraph.length, maxWidth, brokeInsideWord);
            // Guarantees that each pass takes at least one character, so the loop ends.
            if (paragraph.length > 0 && end <= begin) {
                end = begin + 1;
            }
            ShapedLine shaped = ShapeLine(paragraph, begin, end);
            // Shaping the line alone can make it wider than measured (a word broken inside its
            // joined letters, kerning at the edges): give back break opportunities until it fits.
            while (wrapping && shaped.width > maxWidth && end > begin + 1) {
                bool brokeAgain = false;
                const std::uint32_t shorter =
                    FindLineEnd(paragraph, begin, end - 1, maxWidth, brokeAgain);
                // Nothing shorter can be cut without splitting a grapheme cluster, so the line
                // stays too wide, and the width check further down reports it through fits.
                if (shorter == 0 || shorter >= end) {
                    break;
                }
                end = shorter;
                // Once a word had to be split the line stays marked, even if a later retry ends at
                // a proper break.
                brokeInsideWord = brokeInsideWord || brokeAgain;
                shaped = ShapeLine(paragraph, begin, end);
            }
            laid.push_back({{p, begin, end, brokeInsideWord}, std::move(shaped)});
            begin = end;
        } while (begin < paragraph.length);
    }

    const FontMetrics& metrics = analysis_.metrics;
    // With ascender 0.9, descender -0.3, gap 0.1, size 10 and spacing 1, a line is 13 high and its
    // glyphs take 12. Half of the remaining 1 goes above, so the baseline lies 0.5 + 9 = 9.5 below
    // the line's top.
    const float lineHeight = metrics.lineHeight * size * request_.lineSpacing;
    // Leading beyond the ascender and descender is shared above and below the glyphs.
    const float baselineOffset =
        (lineHeight - (metrics.ascender - metrics.descender) * size) * 0.5f +
        metrics.ascender * size;
    float textWidth = 0.0f;
    for (const auto& line : laid) {
        textWidth = std::max(textWidth, line.shaped.width * size);
    }
    const float textHeight = lineHeight * static_cast<float>(laid.size());
    // Without a field size the text's own extent stands in, so the widest line starts at 0 and
    // vertical alignment moves nothing.
    const float fieldWidth = request_.width > 0.0f ? request_.width : textWidth;
    const float fieldHeight = request_.height > 0.0f ? request_.height : textHeight;
    float top = 0.0f;
    switch (request_.verticalAlignment) {
        case VerticalAlignment::Top:
            break;
        case VerticalAlignment::Middle:
            // Text taller than the field gives a negative top and overflows equally above and
            // below; with Bottom it overflows only above.
            top = (fieldHeight - textHeight) * 0.5f;
            break;
        case VerticalAlignment::Bottom:
            top = fieldHeight - textHeight;
            break;
    }

    layout.fits = textHeight <= fieldHeight + WIDTH_TOLERANCE;
    for (auto& entry : laid) {
        const Paragraph& paragraph = analysis_.paragraphs[entry.span.paragraph];
        const ShapedLine& shaped = entry.shaped;
        LayoutLine line;
        line.firstCharacterIndex = paragraph.start + entry.span.begin;
        // The terminator is counted with the paragraph's last line alone, so the counts of all
        // lines add up to the length of the text.
        line.characterCount = entry.span.end - entry.span.begin +
                              (entry.span.end == paragraph.length ? paragraph.terminatorLength : 0);
        line.rightToLeft = paragraph.rightToLeft();
        line.width = shaped.width * size;
        line.height = lineHeight;
        line.top = top;
        line.baseline = top + baselineOffset;
        top += line.height;

        HorizontalAlignment alignment = request_.horizontalAlignment;
        // Either condition is enough, so in a right-to-left layout a left-to-right line starts on
        // the right as well.
        const bool startsRight = line.rightToLeft || request_.rightToLeftLayout;
        if (alignment == HorizontalAlignment::Start) {
            alignment = startsRight ? HorizontalAlignment::Right : HorizontalAlignment::Left;
        } else if (alignment == HorizontalAlignment::End) {
            alignment = startsRight ? HorizontalAlignment::Left : HorizontalAlignment::Right;
        }
        switch (alignment) {
            case HorizontalAlignment::Center:
                line.x = (fieldWidth - line.width) * 0.5f;
                break;
            case HorizontalAlignment::Right:
                line.x = fieldWidth - line.width;
                break;
            default:
                line.x = 0.0f;
                break;
        }
        line.glyphs.reserve(shaped.glyphs.size());
        for (const auto& glyph : shaped.glyphs) {
            PositionedGlyph positioned;
            positioned.font = glyph.font;
            positioned.glyphId = glyph.glyphId;
            // For right-to-left text the offset is minus the width of the hanging spaces. With 0.5
            // em of them at size 10, they start 5 units left of line.x and the visible text begins
            // exactly at it.
            positioned.x = line.x + (shaped.offset + glyph.x) * size;
            // Shaping measures upwards and the field downwards, hence the minus.
            positioned.y = line.baseline - glyph.y * size;
            positioned.cluster = paragraph.start + glyph.cluster;
            positioned.advance = glyph.advance * size;
            line.glyphs.push_back(positioned);
        }
        if (entry.span.brokeInsideWord && wrapping) {
            layout.fits = false;
        }
        // This also applies without wrapping, so best fit can shrink a single long line to the
        // field's width.
        if (request_.width > 0.0f && line.width > request_.width + WIDTH_TOLERANCE) {
            layout.fits = false;
        }
        layout.lines.push_back(std::move(line));
    }
    layout.size = {textWidth, textHeight};
    return layout;
}

}  // namespace

TextLayoutEngine::TextLayoutEngine(std::shared_ptr<const FontStack> fonts)
    : fonts_(std::move(fonts)) {
    if (!fonts_) {
        throw std::invalid_argument("a text layout engine needs a font stack");
    }
}

// Each call builds its own Engine, so no analysis carries over between requests. Best fit tries
// the top of the range first, then searches downwards in steps of one unit.
TextLayout TextLayoutEngine::Layout(const LayoutRequest& request) const {
    Engine engine(*fonts_, request);
    engine.Analyze();
    if (!request.bestFit) {
        return engine.LayOut(std::max(request.fontSize, 0.01f));
    }
    // The two ends of the range may come in either order. The lower bound keeps the size, which
    // LayOut divides by, above 0.
    const float low = std::max(std::min(request.bestFit->min, request.bestFit->max), 0.01f);
    const float high = std::max(request.bestFit->min, request.bestFit->max);
    TextLayout largest = engine.LayOut(high);
    // A range narrower than one unit has no steps to search, so its upper end is used whether or
    // not it fits.
    if (largest.fits || high - low < 1.0f) {
        return largest;
    }
    // Sizes low, low + 1, ... below high; the largest that fits, or low when none does.
    int fitting = 0;
    int failing = static_cast<int>(std::ceil(high - low));
    TextLayout best = engine.LayOut(low);
    // Step fitting is the one best was laid out at, and step failing is known to be too large.
    // Step 0 is the exception: it is kept without asking whether it fits. For a range of 10 to 40,
    // failing starts at 30 and the first size tried is 25, so at most five more layouts are
    // needed.
    while (failing - fitting > 1) {
        const int middle = fitting + (failing - fitting) / 2;
        TextLayout candidate = engine.LayOut(low + static_cast<float>(middle));
        if (candidate.fits) {
            fitting = middle;
            best = std::move(candidate);
        } else {
            failing = middle;
        }
    }
    return best;
}

}  // namespace tarnwick::engine
