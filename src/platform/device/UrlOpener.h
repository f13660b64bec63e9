#pragma once

// Opens a web address in the system browser (SDL_OpenURL); on the web build the hosting page
// opens it in a new window, the address handed over as an escaped script string (see
// ScriptString.h), and a local page as a blob of its bytes. Only http and https addresses with a
// host, and file URLs of the local pages the engine has allowed (the analytics service's privacy
// page), may be opened; anything else is refused with an error line, so an address from content or
// from a server cannot start another program through the desktop's URL handlers. A run that records
// (every headless run, and tests) keeps the addresses instead of opening them.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::engine {

class UrlOpener {
public:
    // Opens the address, or records it while recording; false, with an error line, when the
    // address is refused or the platform cannot open it.
    static bool Open(std::string_view url);
    // Whether `url` is an address Open takes.
    static bool IsAllowed(std::string_view url);
    // Whether `url` is an http or https address with a host and nothing unsafe in it (the only
    // kind of address the game's settings may name).
    static bool IsWebAddress(std::string_view url);
    // The file URL of a local page, percent-encoded; the path must be absolute.
    static std::string FileUrl(const std::filesystem::path& page);
    // Lets Open take the file URL of this page.
    static void AllowLocalPage(const std::filesystem::path& page);

    static void SetRecording(bool recording);
    static bool isRecording() { return recording_; }
    // The addresses taken while recording, oldest first.
    static const std::vector<std::string>& recorded() { return recorded_; }
    static void ClearRecorded() { recorded_.clear(); }

private:
    // Hands an allowed address to the platform; false, with an error line, when it fails.
    static bool OpenOnPlatform(const std::string& address);

    static inline bool recording_ = false;
    static inline std::vector<std::string> recorded_;
    static inline std::vector<std::string> allowedPages_;
};

}  // namespace tarnwick::engine
