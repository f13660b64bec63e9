/*
 * Turns attribute text into numbers and truth values without consulting the process locale.
 * Integers are trimmed and accumulated digit by digit under an overflow check. Floats are first
 * rewritten by NormalizeFloat into a strict plain form, and only that form reaches the stream that
 * converts it. A text with anything left over yields none, so callers can tell bad input from a
 * real zero.
 */
#include "content/InvariantText.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace tarnwick::InvariantText {
namespace {

// The range from tab to carriage return covers the five control blanks, which are adjacent in
// ASCII.
bool IsBlank(char character) {
    return character == ' ' || (character >= '\t' && character <= '\r');
}

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

char ToLowerAscii(char character) {
    return (character >= 'A' && character <= 'Z') ? static_cast<char>(character - 'A' + 'a')
                                                  : character;
}

// Shared by both integer widths. Blanks are trimmed only around the whole text, so "- 5" fails at
// the space after the sign.
template <typename Integer>
std::optional<Integer> ParseInteger(std::string_view text) {
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches blank text as well as a lone sign.
    if (text.empty()) {
        return std::nullopt;
    }
    // Accumulated as a negative number, whose range is the larger one.
    Integer value = 0;
    for (const char character : text) {
        if (!IsDigit(character)) {
            return std::nullopt;
        }
        const Integer digit = character - '0';
        // Tests before multiplying, because signed overflow is undefined. For 32 bits and digit 8
        // the limit is -2147483640 / 10 = -214748364, so "-2147483648" passes; for digit 9 the
        // division truncates to -214748363 and "-2147483649" is refused.
        if (value < (std::numeric_limits<Integer>::min() + digit) / 10) {
            return std::nullopt;
        }
        value = static_cast<Integer>(value * 10 - digit);
    }
    if (!negative) {
        // The minimum has no positive counterpart: "2147483648" arrives here as -2147483648 and
        // negating it would overflow.
        if (value == std::numeric_limits<Integer>::min()) {
            return std::nullopt;
        }
        value = static_cast<Integer>(-value);
    }
    return value;
}

// Copies the digits of `text` from `position` into `out`, skipping "," separators when
// `allowSeparators`; returns how many digits were copied.
int TakeDigits(std::string_view text, std::size_t& position, std::string& out,
               bool allowSeparators) {
    int digits = 0;
    while (position < text.size()) {
        const char character = text[position];
        if (IsDigit(character)) {
            out.push_back(character);
            ++digits;
        } else if (!(allowSeparators && character == ',' && digits > 0)) {
            // Reached by a comma before the first digit too. After that digit, group sizes are not
            // checked: "1,000" and "1,0,00" both give 1000.
            break;
        }
        ++position;
    }
    return digits;
}

// Rewrites an invariant float as plain "[-]digits[.digits][e[-]digits]", or none.
std::optional<std::string> NormalizeFloat(std::string_view text) {
    std::string plain;
    std::size_t position = 0;
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        // The sign is copied as written, plus included.
        plain.push_back(text[position++]);
    }
    int mantissaDigits = TakeDigits(text, position, plain, true);
    if (position < text.size() && text[position] == '.') {
        plain.push_back(text[position++]);
        mantissaDigits += TakeDigits(text, position, plain, false);
    }
    // The digits on both sides of the point count together, so ".5" and "5." pass while "." and
    // "-" do not.
    if (mantissaDigits == 0) {
        return std::nullopt;
    }
    if (position < text.size() && (text[position] == 'e' || text[position] == 'E')) {
        plain.push_back(text[position++]);
        if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
            plain.push_back(text[position++]);
        }
        // An exponent mark must be followed by a digit, so "1e" and "1e+" are refused.
        if (TakeDigits(text, position, plain, false) == 0) {
            return std::nullopt;
        }
    }
    // Leftover characters, such as the "f" of "1.5f" or a comma in the fraction, refuse the whole
    // text.
    if (position != text.size()) {
        return std::nullopt;
    }
    return plain;
}

}  // namespace

// Returns a view into the caller's characters, which must outlive it. Text made only of blanks
// gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool EqualsIgnoreCase(std::string_view left, std::string_view right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (ToLowerAscii(left[i]) != ToLowerAscii(right[i])) {
            return false;
        }
    }
    return true;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    return ParseInteger<std::int32_t>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    const std::optional<std::string> plain = NormalizeFloat(TrimBlanks(text));
    if (!plain) {
        return std::nullopt;
    }
    // The classic locale reads "." as the decimal point whatever the process locale is.
    std::istringstream stream(*plain);
    stream.imbue(std::locale::classic());
    float value = 0.0F;
    stream >> value;
    // A value too large for a float, such as "1e50", sets the fail state and is refused here.
    if (stream.fail() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = TrimBlanks(text);
    if (EqualsIgnoreCase(text, "true")) {
        return true;
    }
    if (EqualsIgnoreCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}

}  // namespace tarnwick::InvariantText
