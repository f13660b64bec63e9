#include "platform/device/ScriptString.h"

#include <fmt/format.h>

namespace tarnwick::engine {
namespace {

// The UTF-8 bytes of U+2028 LINE SEPARATOR and U+2029 PARAGRAPH SEPARATOR, without the last.
constexpr std::string_view LINE_TERMINATOR_LEAD = "\xE2\x80";

// The escape that stands for a single byte, or an empty view when the byte is written as it is.
std::string_view EscapeOf(char c) {
    switch (c) {
        case '\'':
            return "\\'";
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        case '<':
            return "\\x3C";
        default:
            return {};
    }
}

}  // namespace

std::string QuoteScriptString(std::string_view text) {
    std::string quoted = "'";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (const std::string_view escape = EscapeOf(c); !escape.empty()) {
            quoted += escape;
        } else if (byte < 0x20 || byte == 0x7f) {
            quoted += fmt::format("\\x{:02X}", byte);
        } else if (text.substr(i, 2) == LINE_TERMINATOR_LEAD && i + 2 < text.size() &&
                   (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
            quoted += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            quoted += c;
        }
    }
    quoted += '\'';
    return quoted;
}

std::string OpenWindowScript(std::string_view url) {
    return "window.open(" + QuoteScriptString(url) + ", '_blank', 'noopener');";
}

std::string OpenLocalPageScript(std::string_view fileUrl) {
    return "(function () { var page = FS.readFile(decodeURIComponent(" +
           QuoteScriptString(fileUrl) +
           ".replace(/^file:\\/\\//, ''))); window.open(URL.createObjectURL(new Blob([page], { "
           "type: 'text/html' })), '_blank', 'noopener'); })();";
}

}  // namespace tarnwick::engine
