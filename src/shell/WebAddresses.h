#pragma once

// The web pages the game links to: its privacy policy and its support page (the settings'
// donation link). The build names them with the CMake cache variables
// TARNWICK_PRIVACY_POLICY_URL and TARNWICK_SUPPORT_URL and writes them into the data folder's
// settings file (RESOURCE_PATH), one "name = address" a line, where a packager can also set them;
// both are empty unless set. An address is an http or https address or it is unset: anything
// else is refused with an error line and counts as unset, and a button whose address is unset is
// hidden. Addresses are opened only through UrlOpener, which hands them to the system browser
// without a shell.

#include <string>
#include <string_view>

namespace tarnwick {

struct WebAddresses {
    static constexpr const char* RESOURCE_PATH = "settings/Addresses";
    static constexpr const char* PRIVACY_POLICY_KEY = "privacyPolicyUrl";
    static constexpr const char* SUPPORT_KEY = "supportUrl";

    std::string privacyPolicyUrl;
    std::string supportUrl;

    // The addresses a settings text names, as written (blank lines and lines starting with '#'
    // are skipped; an unknown name or a line without '=' is logged as a warning).
    static WebAddresses Parse(std::string_view text);
    // The data folder's settings file; both unset when there is none.
    static WebAddresses Load();
    // `address` when it is an http or https address; empty when it is unset, or when it is
    // anything else, which is logged as an error naming the setting.
    static std::string Checked(std::string_view name, std::string_view address);
};

}  // namespace tarnwick
