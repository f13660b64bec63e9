#pragma once

// Builds JavaScript source that carries arbitrary text, for the web build's calls into its page.
// The text becomes a single-quoted string literal in which nothing can end the string or the
// script around it: quotes and backslashes are escaped, control characters and the JavaScript
// line terminators U+2028 and U+2029 are written as escapes, and '<' is written as \x3C so a
// "</script>" inside the text cannot close an enclosing script element.

#include <string>
#include <string_view>

namespace tarnwick::engine {

// `text` (UTF-8) as a single-quoted JavaScript string literal, quotes included.
std::string QuoteScriptString(std::string_view text);

// The statement that asks the hosting page to open `url` in a new browser window.
std::string OpenWindowScript(std::string_view url);

// The statement that shows a page the game wrote into its own file system (a file URL of it,
// percent-encoded) in a new browser window: the browser cannot reach that file system, so the
// page's bytes are handed over as a blob of HTML.
std::string OpenLocalPageScript(std::string_view fileUrl);

}  // namespace tarnwick::engine
