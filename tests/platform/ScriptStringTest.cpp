// The script strings the web build hands to its page: read back by JavaScript's own rules for a
// single-quoted literal, every text comes out unchanged, and no text can end the literal, break
// its line or close an enclosing script element.

#include "platform/device/ScriptString.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::engine {
namespace {

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::optional<std::uint32_t> Hex(const std::string& digits) {
    std::uint32_t value = 0;
    for (const char c : digits) {
        const auto digit = std::string("0123456789abcdef").find(static_cast<char>(std::tolower(c)));
        if (digit == std::string::npos) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// The text of a single-quoted JavaScript literal as a JavaScript engine reads it, or none when
// the literal ends early, breaks a line or has a broken escape.
std::optional<std::string> ReadLiteral(const std::string& literal) {
    if (literal.size() < 2 || literal.front() != '\'' || literal.back() != '\'') {
        return std::nullopt;
    }
    std::string text;
    for (std::size_t i = 1; i + 1 < literal.size(); ++i) {
        const char c = literal[i];
        if (c == '\'' || c == '\n' || c == '\r') {
            return std::nullopt;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        if (++i + 1 >= literal.size()) {
            return std::nullopt;
        }
        const char kind = literal[i];
        const std::size_t digits = kind == 'x' ? 2 : kind == 'u' ? 4 : 0;
        if (digits > 0) {
            const std::optional<std::uint32_t> code = Hex(literal.substr(i + 1, digits));
            if (!code || i + digits + 1 >= literal.size()) {
                return std::nullopt;
            }
            AppendUtf8(text, *code);
            i += digits;
        } else if (kind == 'n' || kind == 'r' || kind == 't') {
            text += kind == 'n' ? '\n' : kind == 'r' ? '\r' : '\t';
        } else {
            text += kind;
        }
    }
    return text;
}

TEST(ScriptStringTest, EveryTextReadsBackUnchangedAndCannotEscapeItsLiteral) {
    const std::vector<std::string> texts = {
        "",
        "https://tarnwick.example/donate?from=menu&lang=en",
        R"(https://tarnwick.example/it's "quoted" \ and \' and \\')",
        "https://tarnwick.example/');alert(1);('",
        "https://tarnwick.example/\"+alert(1)+\"",
        "line one\nline two\r\n\ttabbed",
        "https://tarnwick.example/</script><script>alert(1)</script>",
        std::string("nul\0and\x01\x1f\x7f", 10),
        "\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A and caf\xC3\xA9",
        "separators \xE2\x80\xA8 and \xE2\x80\xA9, a dash \xE2\x80\x93",
        "trailing backslash \\",
    };
    for (const std::string& text : texts) {
        const std::string literal = QuoteScriptString(text);
        EXPECT_EQ(ReadLiteral(literal), text) << literal;
        EXPECT_EQ(literal.find('<'), std::string::npos) << literal;
        EXPECT_EQ(literal.find("\xE2\x80\xA8"), std::string::npos) << literal;
        EXPECT_EQ(literal.find("\xE2\x80\xA9"), std::string::npos) << literal;
    }
}

TEST(ScriptStringTest, AnOpenWindowScriptOpensTheQuotedAddressInANewWindow) {
    EXPECT_EQ(OpenWindowScript(R"(https://tarnwick.example/a'b"c\d)"),
              R"(window.open('https://tarnwick.example/a\'b\"c\\d', '_blank', 'noopener');)");
}

}  // namespace
}  // namespace tarnwick::engine
