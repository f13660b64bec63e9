#pragma once

// The few Unicode helpers the text engine needs beyond its libraries: UTF-8 conversion,
// default-ignorable code points and grapheme cluster boundaries. The installed libunibreak
// predates its grapheme breaker, so boundaries follow the main rules of extended grapheme
// clusters (CR LF, marks and joiners, emoji ZWJ sequences, regional indicator pairs, Hangul
// syllables); prepended concatenation marks are treated like any other character.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::engine::unicode {

// Each malformed byte becomes U+FFFD, so indices stay meaningful for any input.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

bool IsDefaultIgnorable(char32_t codePoint);
// True when some letter of the text is written right to left (Arabic, Hebrew...).
bool HasRightToLeftLetter(std::u32string_view text);
// White space that hangs past a line's end and does not count toward its width.
bool IsHangingSpace(char32_t codePoint);

// boundaries[i] is true when a grapheme cluster starts at index i; boundaries has text.size()+1
// entries, the first and last true.
std::vector<bool> GraphemeBoundaries(std::u32string_view text);

}  // namespace tarnwick::engine::unicode
