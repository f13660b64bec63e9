/*
 * Forwards each call to the current analytics service, which is looked up anew every time and not
 * stored, so callers need no check of their own for a missing service.
 */
#include "services/AnalyticsManager.h"

namespace tarnwick {

void AnalyticsManager::LogEvent(std::string_view eventName,
                                const engine::AnalyticsParameters& parameters) {
    if (engine::Analytics* analytics = engine::Analytics::Current()) {
        analytics->LogEvent(eventName, parameters);
    }
}

void AnalyticsManager::FlushEvents() {
    if (engine::Analytics* analytics = engine::Analytics::Current()) {
        analytics->Flush();
    }
}

std::string AnalyticsManager::GetUserId() {
    const engine::Analytics* analytics = engine::Analytics::Current();
    return analytics != nullptr ? analytics->UserId() : std::string();
}

// Without a service the request is dropped, not remembered for a later one.
void AnalyticsManager::OptOut() {
    if (engine::Analytics* analytics = engine::Analytics::Current()) {
        analytics->OptOut();
    }
}

void AnalyticsManager::PrivacyNoticeShown() {
    if (engine::Analytics* analytics = engine::Analytics::Current()) {
        analytics->PrivacyNoticeShown();
    }
}

bool AnalyticsManager::HasUploadAddress() {
    const engine::Analytics* analytics = engine::Analytics::Current();
    return analytics != nullptr && analytics->HasEndpoint();
}

// False does not prove that uploads are running: it is also the answer when there is no service.
bool AnalyticsManager::IsWaitingForPrivacyNotice() {
    const engine::Analytics* analytics = engine::Analytics::Current();
    return analytics != nullptr && analytics->IsWaitingForPrivacyNotice();
}

// A caller must not wait for the callback, since without a service it is not called at all.
void AnalyticsManager::RequestDataPrivacyUrl(
    const std::function<void(const std::string&)>& onSuccess) {
    if (engine::Analytics* analytics = engine::Analytics::Current()) {
        analytics->RequestDataPrivacyUrl(onSuccess);
    }
}

}  // namespace tarnwick
