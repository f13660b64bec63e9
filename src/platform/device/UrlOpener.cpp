/*
 * Decides which addresses may be opened and hands the accepted ones to the browser. Open checks
 * IsAllowed first, then either records the address or passes it to OpenOnPlatform. Web addresses
 * pass by their form; a local page passes only if AllowLocalPage listed its URL earlier. The list
 * and the recording switch are shared by the whole process.
 */
#include "platform/device/UrlOpener.h"

#include "platform/device/ScriptString.h"
#include "platform/log/Log.h"

#include <SDL.h>
#include <fmt/format.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>

namespace tarnwick::engine {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The size test comes first because std::equal reads as many characters of text as prefix has.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Spaces, control characters and DEL never belong in an address handed to the browser.
bool HasUnsafeCharacter(std::string_view url) {
    return std::any_of(url.begin(), url.end(), [](char c) {
        // Compared unsigned, since a UTF-8 byte such as 0xC3 could be negative as a char and would
        // count as a control character.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

// "http://" or "https://" followed by a host that starts with a letter, digit or '['.
bool HasWebScheme(std::string_view url) {
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (StartsWithNoCase(url, scheme)) {
            const std::string_view rest = url.substr(scheme.size());
            return !rest.empty() && (std::isalnum(static_cast<unsigned char>(rest.front())) != 0 ||
                                     rest.front() == '[');
        }
    }
    return false;
}

// The address as a log line can show it: control bytes and DEL as \xNN.
std::string Printable(std::string_view url) {
    std::string text;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        // An escape byte 0x1b shows as \x1b, and a line break cannot split the log line. Spaces
        // stay as they are.
        if (byte < 0x20 || byte == 0x7f) {
            text += fmt::format("\\x{:02x}", byte);
        } else {
            text += c;
        }
    }
    return text;
}

bool IsUnreserved(unsigned char c) {
    // The slash is kept too, so that a path's separators survive in the file URL.
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string UrlOpener::FileUrl(const std::filesystem::path& page) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : page.generic_string()) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte)) {
            url += c;
        } else {
            url += '%';
            // High half first, then low: a space (0x20) becomes %20, and a two-byte UTF-8 letter
            // becomes two such groups.
            url += HEX[byte >> 4];
            url += HEX[byte & 0x0f];
        }
    }
    return url;
}

void UrlOpener::AllowLocalPage(const std::filesystem::path& page) {
    std::string url = FileUrl(page);
    // Listing the same page twice keeps one entry.
    if (std::find(allowedPages_.begin(), allowedPages_.end(), url) == allowedPages_.end()) {
        allowedPages_.push_back(std::move(url));
    }
}

bool UrlOpener::IsAllowed(std::string_view url) {
    if (url.empty() || HasUnsafeCharacter(url)) {
        return false;
    }
    if (HasWebScheme(url)) {
        return true;
    }
    // The match is exact, letter case and percent-encoding included, so callers should pass the
    // string FileUrl builds.
    return std::find(allowedPages_.begin(), allowedPages_.end(), url) != allowedPages_.end();
}

bool UrlOpener::IsWebAddress(std::string_view url) {
    return !url.empty() && !HasUnsafeCharacter(url) && HasWebScheme(url);
}

void UrlOpener::SetRecording(bool recording) {
    recording_ = recording;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Error(
            "UrlOpener - refused to open \"{}\": only http and https addresses and the "
            "game's own local pages are opened",
            Printable(url));
        return false;
    }
    // Recording comes after the check, so refused addresses are never recorded.
    if (recording_) {
        Log::Info("UrlOpener - recorded {}", url);
        recorded_.emplace_back(url);
        return true;
    }
    const std::string address(url);
    if (!OpenOnPlatform(address)) {
        return false;
    }
    Log::Info("UrlOpener - opened {}", address);
    return true;
}

bool UrlOpener::OpenOnPlatform(const std::string& address) {
#ifdef __EMSCRIPTEN__
    // Anything without a web scheme got past IsAllowed as a listed local page, so it takes the
    // file route.
    const std::string script =
        HasWebScheme(address) ? OpenWindowScript(address) : OpenLocalPageScript(address);
    emscripten_run_script(script.c_str());
    // True here means the script was run; whether the browser showed a window is not reported
    // back.
    return true;
#else
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Error("UrlOpener - the system could not open {}: {}", address, SDL_GetError());
        return false;
    }
    return true;
#endif
}

}  // namespace tarnwick::engine
