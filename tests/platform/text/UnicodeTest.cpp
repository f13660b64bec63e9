// The hand-written Unicode helpers: UTF-8 decoding of good and broken input, and where grapheme
// clusters start (the unit a word too long for its line is broken into).

#include "platform/text/Unicode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick::engine::unicode {
namespace {

TEST(UnicodeTest, Utf8DecodesAndEachBrokenByteBecomesOneReplacement) {
    struct Case {
        std::string bytes;
        std::u32string decoded;
    };
    const std::vector<Case> cases = {
        {"a\xc3\xa9\xd8\xa8\xe2\x82\xac\xf0\x9f\x98\x80", U"a\u00e9\u0628\u20ac\U0001F600"},
        {"\xff"
         "a",
         U"\ufffda"},
        {"\xe2\x82", U"\ufffd\ufffd"},            // cut short
        {"\xc0\xaf", U"\ufffd\ufffd"},            // overlong '/'
        {"\xed\xa0\x80", U"\ufffd\ufffd\ufffd"},  // a UTF-16 surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded);
    }
    EXPECT_EQ(EncodeUtf8(cases[0].decoded), cases[0].bytes);
}

TEST(UnicodeTest, GraphemeClustersKeepMarksJoinersAndPairsTogether) {
    struct Case {
        std::u32string text;
        std::vector<std::size_t> starts;  // where clusters start, besides 0
        const char* what;
    };
    const std::vector<Case> cases = {
        {U"ab", {1}, "letters"},
        {U"e\u0301x", {2}, "combining accent"},
        {U"\u0628\u064e\u0628", {2}, "Arabic vowel mark"},
        {U"a\r\nb", {1, 3}, "CR LF"},
        {U"\U0001F469\u200D\U0001F52C!", {3}, "emoji ZWJ sequence"},
        {U"\U0001F44D\U0001F3FD.", {2}, "emoji skin tone"},
        {U"\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", {2}, "two flags"},
        {U"\u1100\u1161\u11A8\uAC00", {3}, "Hangul jamo then a syllable"},
        {U"a\u200Fb", {1, 2}, "a bidi mark stands alone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<bool> expected(c.text.size() + 1, false);
        expected.front() = expected.back() = true;
        for (std::size_t start : c.starts) {
            expected[start] = true;
        }
        EXPECT_EQ(GraphemeBoundaries(c.text), expected);
    }
}

}  // namespace
}  // namespace tarnwick::engine::unicode
