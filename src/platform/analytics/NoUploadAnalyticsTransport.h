#pragma once

#include "platform/analytics/IAnalyticsTransport.h"

namespace tarnwick::engine {

// The upload channel of a build without an HTTP client (the web build): nothing is sent, every
// line stays in the outbox, and the first request says once in the log that uploads are off.
class NoUploadAnalyticsTransport : public IAnalyticsTransport {
public:
    AnalyticsPostResult Post(const std::string& endpoint, const std::string& body,
                             const std::atomic<bool>& cancel) override;

private:
    bool reported_ = false;
};

}  // namespace tarnwick::engine
