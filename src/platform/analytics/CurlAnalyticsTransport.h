#pragma once

#include "platform/analytics/CurlLibrary.h"
#include "platform/analytics/IAnalyticsTransport.h"

#include <string>

namespace tarnwick::engine {

// Uploads over HTTP or HTTPS with libcurl: a POST of `application/x-ndjson`, no redirects
// followed, bounded connect and total times, and an abort as soon as `cancel` turns true. The
// library is loaded at the first request (see CurlLibrary); without it nothing is answered.
class CurlAnalyticsTransport : public IAnalyticsTransport {
public:
    static constexpr long CONNECT_TIMEOUT_MS = 5000;
    static constexpr long TOTAL_TIMEOUT_MS = 20000;

    // `library`: the file name of libcurl to load.
    explicit CurlAnalyticsTransport(std::string library = CurlLibrary::DEFAULT_NAME);
    AnalyticsPostResult Post(const std::string& endpoint, const std::string& body,
                             const std::atomic<bool>& cancel) override;

private:
    std::string library_;
};

}  // namespace tarnwick::engine
