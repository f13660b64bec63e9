#pragma once

// The analytics service's data-privacy page, built from what the service knows. Every value
// written into the page goes through EscapeHtml, so an event parameter or an endpoint holding
// markup shows as text.

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::engine {

// What the page tells: the installation id, whether collection is on, where uploads go (empty:
// nowhere) and the outbox lines (JSON events) kept on the device.
struct PrivacyPageFacts {
    std::string userId;
    bool collecting = true;
    std::string endpoint;
    std::vector<std::string> events;
};

class PrivacyPage {
public:
    static std::string Html(const PrivacyPageFacts& facts);
    // `&`, `<`, `>`, `"` and `'` as character references.
    static std::string EscapeHtml(std::string_view text);
};

}  // namespace tarnwick::engine
