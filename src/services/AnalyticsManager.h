#pragma once

// The game's door to the engine's analytics service. Without a running service (tools, most
// tests) events go nowhere and the user id is empty.

#include "platform/analytics/Analytics.h"

#include <functional>
#include <string>
#include <string_view>

namespace tarnwick {

class AnalyticsManager {
public:
    AnalyticsManager() = delete;

    static void LogEvent(std::string_view eventName, const engine::AnalyticsParameters& parameters);
    static void FlushEvents();
    // The id the service gave this installation.
    static std::string GetUserId();
    // Stops collection and deletes what the service kept.
    static void OptOut();
    // Tells the service the player has seen the privacy notice; until then nothing is uploaded.
    static void PrivacyNoticeShown();
    // Whether the events are uploaded anywhere; without an upload address they stay on the device.
    static bool HasUploadAddress();
    // True when uploads wait only for the player to see the privacy notice.
    static bool IsWaitingForPrivacyNotice();
    // Asks the service for this player's data-privacy page; `onSuccess` gets its address. Without
    // a service, or when the page cannot be made, there is no answer.
    static void RequestDataPrivacyUrl(const std::function<void(const std::string&)>& onSuccess);
};

}  // namespace tarnwick
