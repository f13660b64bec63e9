// The web build's hooks for the page test (web/test/play.mjs), called from JavaScript through
// Module.ccall: one reads where the screen's buttons stand, the others open a page the way the
// game's links and its opt-out do, so the test can check what reaches window.open.

#include "platform/device/UrlOpener.h"
#include "services/AnalyticsManager.h"
#include "shell/ScreenProbe.h"

#include <emscripten.h>

#include <string>

extern "C" {

// The screen as ScreenProbe describes it; the text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* tarnwick_test_probe() {
    static std::string described;
    described = tarnwick::DescribeScreenForTests();
    return described.c_str();
}

// Opens `url` as the game's links do; 1 when it was handed to the page, 0 when refused.
EMSCRIPTEN_KEEPALIVE int tarnwick_test_open_page(const char* url) {
    return tarnwick::engine::UrlOpener::Open(url) ? 1 : 0;
}

// Writes the data-privacy page and opens it, as the opt-out does after opting out; 1 when the
// page was handed to the page, 0 when it could not be written or was refused.
EMSCRIPTEN_KEEPALIVE int tarnwick_test_open_privacy_page() {
    int opened = 0;
    tarnwick::AnalyticsManager::RequestDataPrivacyUrl([&opened](const std::string& url) {
        opened = tarnwick::engine::UrlOpener::Open(url) ? 1 : 0;
    });
    return opened;
}
}
