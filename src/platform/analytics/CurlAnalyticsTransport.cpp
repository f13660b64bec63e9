/*
 * Sends one body per call with a fresh libcurl handle and reduces the outcome to whether an HTTP
 * answer came and its status. The calling thread blocks in the transfer until it ends, times out
 * or is stopped through the progress callback, which polls the cancel flag.
 */
#include "platform/analytics/CurlAnalyticsTransport.h"

#include "platform/log/Log.h"

#include <curl/curl.h>

#include <mutex>

namespace tarnwick::engine {
namespace {

std::once_flag curlInitialized;

// Returning fewer bytes than were offered would make libcurl fail the transfer, so the full count
// is reported as consumed.
size_t DiscardBody(char*, size_t size, size_t count, void*) {
    return size * count;
}

int AbortWhenCancelled(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

}  // namespace

CurlAnalyticsTransport::CurlAnalyticsTransport() {
    // curl_global_init is not thread-safe, so it runs here, on the thread that builds the service.
    std::call_once(curlInitialized, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

AnalyticsPostResult CurlAnalyticsTransport::Post(const std::string& endpoint,
                                                 const std::string& body,
                                                 const std::atomic<bool>& cancel) {
    AnalyticsPostResult result;
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        return result;
    }
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/x-ndjson");
    curl_easy_setopt(curl, CURLOPT_URL, endpoint.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for timeouts, which is unsuitable when requests run on a
    // worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, CONNECT_TIMEOUT_MS);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, TOTAL_TIMEOUT_MS);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // libcurl does not copy this data, so `body` must stay unchanged until the transfer ends.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
    // Progress reporting is off by default, and without this the cancel callback would not be
    // called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenCancelled);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancel));

    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        // Any HTTP status counts as an answer: a 500 gives answered true, yet accepted() stays
        // false.
        result.answered = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    } else if (code != CURLE_ABORTED_BY_CALLBACK) {
        Log::Info("Analytics - upload failed: {}", curl_easy_strerror(code));
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace tarnwick::engine
