/*
 * Converts between UTF-8 and code points, classifies single code points, and finds where
 * user-perceived characters begin. Text is decoded first, because the classifiers and the cluster
 * scan work on whole code points, and the indices they take or return count code points, not
 * bytes. The cluster scan gives each code point one class, then decides each gap from the two
 * neighbouring classes plus a little history about emoji and flags. The functions keep no state
 * between calls, so they can be called in any order.
 */
#include "platform/text/Unicode.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>

namespace tarnwick::engine::unicode {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Each code point gets exactly one class. Being an emoji base is tracked separately by
// IsExtendedPictographic, since such a character is otherwise Other here.
enum class GraphemeClass {
    Other,
    CR,
    LF,
    Control,
    Extend,
    ZWJ,
    SpacingMark,
    RegionalIndicator,
    L,
    V,
    T,
    LV,
    LVT
};

// Whole ranges are accepted, including symbols that are not emoji. This has little effect, because
// the answer matters only for characters on both sides of a ZWJ. Regional indicators and skin tone
// modifiers are cut out of the large range: the first pair up by count, the second extend the
// emoji before them.
bool IsExtendedPictographic(char32_t c) {
    return c == 0x00A9 || c == 0x00AE || c == 0x203C || c == 0x2049 || c == 0x2122 || c == 0x2139 ||
           (c >= 0x2194 && c <= 0x21AA) || (c >= 0x231A && c <= 0x23FF) || c == 0x24C2 ||
           (c >= 0x25AA && c <= 0x25FE) || (c >= 0x2600 && c <= 0x27BF) ||
           (c >= 0x2934 && c <= 0x2935) || (c >= 0x2B05 && c <= 0x2B55) || c == 0x3030 ||
           c == 0x303D || c == 0x3297 || c == 0x3299 ||
           (c >= 0x1F000 && c <= 0x1FAFF && !(c >= 0x1F1E6 && c <= 0x1F1FF) &&
            !(c >= 0x1F3FB && c <= 0x1F3FF)) ||
           (c >= 0x1FC00 && c <= 0x1FFFD);
}

// The explicit tests must come before the general category lookup, which would give several of
// these characters another class.
GraphemeClass ClassOf(char32_t c) {
    if (c == '\r') {
        return GraphemeClass::CR;
    }
    if (c == '\n') {
        return GraphemeClass::LF;
    }
    if (c == 0x200D) {
        return GraphemeClass::ZWJ;
    }
    // U+200C and the tag characters have category Format, so the switch below would make them
    // Control and split the cluster. The skin tone modifiers are symbols and would end up as
    // Other.
    if (c == 0x200C || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F)) {
        return GraphemeClass::Extend;
    }
    if (c >= 0x1F1E6 && c <= 0x1F1FF) {
        return GraphemeClass::RegionalIndicator;
    }
    if ((c >= 0x1100 && c <= 0x115F) || (c >= 0xA960 && c <= 0xA97C)) {
        return GraphemeClass::L;
    }
    if ((c >= 0x1160 && c <= 0x11A7) || (c >= 0xD7B0 && c <= 0xD7C6)) {
        return GraphemeClass::V;
    }
    if ((c >= 0x11A8 && c <= 0x11FF) || (c >= 0xD7CB && c <= 0xD7FB)) {
        return GraphemeClass::T;
    }
    if (c >= 0xAC00 && c <= 0xD7A3) {
        // Precomposed syllables come in groups of 28: one without a final consonant, then 27 with
        // one. U+AC00 gives remainder 0 and is LV, so a vowel or a final may still follow; U+AC01
        // gives 1 and is LVT, which accepts only a final.
        return (c - 0xAC00) % 28 == 0 ? GraphemeClass::LV : GraphemeClass::LVT;
    }
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
            return GraphemeClass::Extend;
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
            return GraphemeClass::SpacingMark;
        case HB_UNICODE_GENERAL_CATEGORY_CONTROL:
        case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
        case HB_UNICODE_GENERAL_CATEGORY_LINE_SEPARATOR:
        case HB_UNICODE_GENERAL_CATEGORY_PARAGRAPH_SEPARATOR:
            return GraphemeClass::Control;
        default:
            return GraphemeClass::Other;
    }
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

// The bytes E2 82 AC start with value 2, become 0x82 and then 0x20AC, which passes the minimum of
// 0x800 for three bytes. A stray continuation byte matches no lead pattern, keeps length 0 and is
// rejected.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t value = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
            minimum = 0x10000;
        }
        // The length is checked before the loop, so a sequence cut off at the end of the text is
        // rejected without reading past it.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = IsContinuation(byte);
            value = (value << 6) | (byte & 0x3F);
        }
        // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80. Surrogates and
        // values above 0x10FFFF are not valid code points either.
        valid =
            valid && value >= minimum && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
        if (valid) {
            out.push_back(value);
            i += static_cast<std::size_t>(length);
        } else {
            out.push_back(REPLACEMENT);
            // Only one byte is skipped, so a valid character right after a broken sequence
            // survives: E2 82 41 gives two replacements and then 'A'.
            ++i;
        }
    }
    return out;
}

// Surrogates and values out of range are written as U+FFFD, so the output is always well-formed
// UTF-8. The reserved size is only a lower bound, as a code point takes up to four bytes.
std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            c = REPLACEMENT;
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Only strong types count, so text holding nothing but Arabic-Indic digits, whose type is weak,
// returns false, as does empty text.
bool HasRightToLeftLetter(std::u32string_view text) {
    return std::any_of(text.begin(), text.end(), [](char32_t c) {
        const FriBidiCharType type = fribidi_get_bidi_type(static_cast<FriBidiChar>(c));
        return FRIBIDI_IS_STRONG(type) && FRIBIDI_IS_RTL(type);
    });
}

// Being ignorable says nothing about clustering: U+200D joins the cluster before it, while U+200B
// is Control and stands alone.
bool IsDefaultIgnorable(char32_t c) {
    return c == 0x00AD || c == 0x034F || c == 0x061C || (c >= 0x115F && c <= 0x1160) ||
           (c >= 0x17B4 && c <= 0x17B5) || (c >= 0x180B && c <= 0x180F) ||
           (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0xFEFF || c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFF8) ||
           (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A) ||
           (c >= 0xE0000 && c <= 0xE0FFF);
}

// The no-break spaces U+00A0, U+2007 and U+202F are left out, which is why the U+2000 range has a
// gap.
bool IsHangingSpace(char32_t c) {
    return c == 0x0020 || c == 0x0009 || c == 0x000B || c == 0x000C || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x2006) || (c >= 0x2008 && c <= 0x200A) || c == 0x2028 ||
           c == 0x205F || c == 0x3000;
}

std::vector<bool> GraphemeBoundaries(std::u32string_view text) {
    // The loop writes only the inner entries, so the first and last stay true. Empty text yields a
    // single true entry.
    std::vector<bool> boundaries(text.size() + 1, true);
    if (text.empty()) {
        return boundaries;
    }
    GraphemeClass previous = ClassOf(text[0]);
    // An emoji followed by Extend* so far (a ZWJ after it may join the next emoji).
    bool inPictographicSequence = IsExtendedPictographic(text[0]);
    bool pictographicBeforeZwj = false;
    int regionalIndicatorRun = previous == GraphemeClass::RegionalIndicator ? 1 : 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const GraphemeClass current = ClassOf(text[i]);
        const bool pictographic = IsExtendedPictographic(text[i]);
        using G = GraphemeClass;
        // The rules in order of precedence: true keeps the two in one cluster.
        const bool together = [&] {
            if (previous == G::CR && current == G::LF) {
                return true;
            }
            // This must precede the joining rules: a combining mark right after a line feed then
            // starts its own cluster instead of attaching to the line break.
            if (previous == G::CR || previous == G::LF || previous == G::Control ||
                current == G::CR || current == G::LF || current == G::Control) {
                return false;
            }
            const bool hangul =
                (previous == G::L &&
                 (current == G::L || current == G::V || current == G::LV || current == G::LVT)) ||
                ((previous == G::LV || previous == G::V) && (current == G::V || current == G::T)) ||
                ((previous == G::LVT || previous == G::T) && current == G::T);
            return hangul || current == G::Extend || current == G::ZWJ ||
                   current == G::SpacingMark ||
                   (previous == G::ZWJ && pictographic && pictographicBeforeZwj) ||
                   (previous == G::RegionalIndicator && current == G::RegionalIndicator &&
                    regionalIndicatorRun % 2 == 1);
        }();
        // For U+1F468 U+200D U+1F469 the result is true, false, false, true. For four regional
        // indicators the run counts seen are 1, 2 and 3, so the second and fourth join their
        // predecessor and two flags result.
        boundaries[i] = !together;

        // Updated after the decision, which needs the state before this character, and ahead of
        // the block below, where a ZWJ clears inPictographicSequence.
        pictographicBeforeZwj = current == G::ZWJ && inPictographicSequence;
        if (pictographic) {
            inPictographicSequence = true;
        } else if (current != G::Extend) {
            inPictographicSequence = false;
        }
        regionalIndicatorRun = current == G::RegionalIndicator ? regionalIndicatorRun + 1 : 0;
        previous = current;
    }
    return boundaries;
}

}  // namespace tarnwick::engine::unicode
