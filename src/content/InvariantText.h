#pragma once

// Locale-independent readers of the numbers and truth values written in content attributes and
// child elements. Each returns none when the whole text is not one value of its kind; blanks
// (space, tab, line feed, vertical tab, form feed, carriage return) are allowed around it.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarnwick::InvariantText {

// Optional sign and decimal digits; none when out of range.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);

// Optional sign, digits with "," group separators after the first digit, an optional "."
// fraction and an optional exponent. Names such as "inf" or "nan", hexadecimal forms and values
// beyond the float range are refused.
std::optional<float> ParseFloat(std::string_view text);

// "true" or "false" in any letter case.
std::optional<bool> ParseBool(std::string_view text);

std::string_view TrimBlanks(std::string_view text);

// ASCII letter case is ignored; other bytes compare exactly.
bool EqualsIgnoreCase(std::string_view left, std::string_view right);

}  // namespace tarnwick::InvariantText
