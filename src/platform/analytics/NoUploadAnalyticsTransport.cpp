/*
 * Refuses each upload at once, logging only the first time per object.
 */
#include "platform/analytics/NoUploadAnalyticsTransport.h"

#include "platform/log/Log.h"

namespace tarnwick::engine {

AnalyticsPostResult NoUploadAnalyticsTransport::Post(const std::string& endpoint,
                                                     const std::string& /*body*/,
                                                     const std::atomic<bool>& /*cancel*/) {
    if (!reported_) {
        reported_ = true;
        Log::Info(
            "Analytics - uploads are off in this build; nothing is sent to {} and the "
            "events stay in the outbox",
            endpoint);
    }
    // The default result has answered false and status 0, so accepted() is false and no line
    // counts as delivered.
    return {};
}

}  // namespace tarnwick::engine
