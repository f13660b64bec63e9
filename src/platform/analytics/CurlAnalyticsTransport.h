#pragma once

#include "platform/analytics/IAnalyticsTransport.h"

namespace tarnwick::engine {

// Uploads over HTTP or HTTPS with libcurl: a POST of `application/x-ndjson`, no redirects
// followed, bounded connect and total times, and an abort as soon as `cancel` turns true.
class CurlAnalyticsTransport : public IAnalyticsTransport {
public:
    static constexpr long CONNECT_TIMEOUT_MS = 5000;
    static constexpr long TOTAL_TIMEOUT_MS = 20000;

    CurlAnalyticsTransport();
    AnalyticsPostResult Post(const std::string& endpoint, const std::string& body,
                             const std::atomic<bool>& cancel) override;
};

}  // namespace tarnwick::engine
