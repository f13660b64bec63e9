/*
 * Converts authored field text to numbers, booleans, vectors, rectangles and colors, and formats
 * values back to text. Parsers ignore surrounding whitespace and return an empty optional for
 * malformed input instead of throwing or guessing a default. The compound types share one path:
 * the text is split at commas, the pieces are counted, and each must parse as a float. Formatted
 * text uses the same comma and # notations that the parsers read.
 */
#include "platform/scene/ValueText.h"

#include <fmt/format.h>

#include <cctype>
#include <locale>
#include <sstream>

namespace tarnwick::engine::ValueText {

// Returns a view into the caller's text, so it is valid only as long as that text. The casts
// matter because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.remove_suffix(1);
    }
    return text;
}

// Blank text gives no pieces, but empty pieces between separators are kept: "1,,3" gives "1", ""
// and "3", and "1,2," ends with an empty third piece. Callers can therefore detect a missing
// value.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    if (Trim(text).empty()) {
        return pieces;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(
            Trim(text.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) {
            return pieces;
        }
        start = end + 1;
    }
}

// Accepts one optional sign followed by decimal digits only.
std::optional<std::int32_t> ParseInt(std::string_view text) {
    text = Trim(text);
    if (text.empty()) {
        return std::nullopt;
    }
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        // The limit is one above the largest int32, since "-2147483648" is valid and the sign is
        // applied later. Checking after every digit also keeps the 64-bit value from overflowing
        // on long input.
        if (value > 2147483648LL) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    // Refuses the positive 2147483648 that the loop let through.
    if (value > 2147483647LL) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<float> ParseFloat(std::string_view text) {
    text = Trim(text);
    if (text.empty()) {
        return std::nullopt;
    }
    std::istringstream stream{std::string(text)};
    // Fixes the decimal point as '.', whatever the global locale is.
    stream.imbue(std::locale::classic());
    float value = 0.0f;
    stream >> value;
    char extra = 0;
    // Reading one more character succeeds only if something follows the number, so "1.5x" is
    // refused.
    if (stream.fail() || (stream >> extra)) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    // Only `a` is lowered, so `b` must be given in lower case.
    auto equalsIgnoringCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) {
                return false;
            }
        }
        return true;
    };
    if (equalsIgnoringCase(text, "true")) {
        return true;
    }
    if (equalsIgnoringCase(text, "false")) {
        return false;
    }
    return std::nullopt;
}

namespace {
// All or nothing: a wrong count or a single bad piece, including an empty one, rejects the whole
// text.
std::optional<std::vector<float>> ParseFloats(std::string_view text, std::size_t minCount,
                                              std::size_t maxCount) {
    const auto pieces = Split(text, ',');
    if (pieces.size() < minCount || pieces.size() > maxCount) {
        return std::nullopt;
    }
    std::vector<float> values;
    for (const auto piece : pieces) {
        const auto value = ParseFloat(piece);
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

// Returns -1 for a character that is not a hex digit; callers must test for it before combining
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}
}  // namespace

std::optional<Vector2> ParseVector2(std::string_view text) {
    const auto values = ParseFloats(text, 2, 2);
    if (!values) {
        return std::nullopt;
    }
    return Vector2{(*values)[0], (*values)[1]};
}

std::optional<Vector3> ParseVector3(std::string_view text) {
    const auto values = ParseFloats(text, 3, 3);
    if (!values) {
        return std::nullopt;
    }
    return Vector3{(*values)[0], (*values)[1], (*values)[2]};
}

std::optional<Rect> ParseRect(std::string_view text) {
    const auto values = ParseFloats(text, 4, 4);
    if (!values) {
        return std::nullopt;
    }
    return Rect{(*values)[0], (*values)[1], (*values)[2], (*values)[3]};
}

// Reads either # with 6 or 8 hex digits, scaled to 0 to 1, or three or four comma-separated
// floats, which are taken as written without clamping. Alpha is 1 when omitted.
std::optional<Color> ParseColor(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
        if (text.size() != 6 && text.size() != 8) {
            return std::nullopt;
        }
        // Starting at 1 leaves alpha opaque when only six digits are given.
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < text.size() / 2; ++i) {
            const int high = HexDigit(text[i * 2]);
            const int low = HexDigit(text[i * 2 + 1]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            // For "#ff8000" the green pair "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about
            // 0.502.
            channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    const auto values = ParseFloats(text, 3, 4);
    if (!values) {
        return std::nullopt;
    }
    return Color{(*values)[0], (*values)[1], (*values)[2],
                 values->size() == 4 ? (*values)[3] : 1.0f};
}

// The default fmt form is the shortest text that reads back as the same float, and it does not
// depend on the locale.
std::string Format(float value) {
    return fmt::format("{}", value);
}

std::string Format(Vector2 value) {
    return fmt::format("{},{}", value.x, value.y);
}

std::string Format(Vector3 value) {
    return fmt::format("{},{},{}", value.x, value.y, value.z);
}

std::string Format(Rect value) {
    return fmt::format("{},{},{},{}", value.x, value.y, value.width, value.height);
}

std::string Format(Color value) {
    // Clamping keeps each channel within two hex digits. A channel of 0.5 becomes 127.5 + 0.5 =
    // 128, written "80", so reading it back gives about 0.502: colors survive a round trip only to
    // the nearest 1/255.
    auto byte = [](float channel) {
        const float clamped = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
        // NOLINTNEXTLINE(bugprone-incorrect-roundings): clamped to [0, 1], where + 0.5 rounds right
        return static_cast<int>(clamped * 255.0f + 0.5f);
    };
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(value.r), byte(value.g), byte(value.b),
                       byte(value.a));
}

}  // namespace tarnwick::engine::ValueText
