#pragma once

#include <atomic>
#include <string>

namespace tarnwick::engine {

// How one upload request ended: the server's HTTP status, or no answer at all.
struct AnalyticsPostResult {
    // False when no HTTP answer came (no route, refused connection, timeout, cancelled).
    bool answered = false;
    long status = 0;

    bool accepted() const { return answered && status >= 200 && status < 300; }
};

// Sends one batch of outbox lines to the endpoint. It runs on the upload worker, or on the main
// loop in the fallback mode, where an implementation must answer at once.
class IAnalyticsTransport {
public:
    virtual ~IAnalyticsTransport() = default;
    // `body` is JSON lines, each ending with a newline; `cancel` turns true when the service is
    // being destroyed and the request should give up.
    virtual AnalyticsPostResult Post(const std::string& endpoint, const std::string& body,
                                     const std::atomic<bool>& cancel) = 0;
};

}  // namespace tarnwick::engine
