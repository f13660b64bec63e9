/*
 * Each request builds its own curl handle, runs it to the end and frees it within one blocking
 * call, so requests share no curl handle. The functions come from the table that CurlLibrary::Get
 * returns, and a missing table or handle leaves the result at its default, "no answer". The
 * caller's cancel flag reaches the running transfer through the progress callback.
 */
#include "platform/analytics/CurlAnalyticsTransport.h"

#include "platform/log/Log.h"

namespace tarnwick::engine {
namespace {

// Curl takes any count other than the one offered as a write error, so the full size is reported
// although nothing is kept.
size_t DiscardBody(char*, size_t size, size_t count, void*) {
    return size * count;
}

int AbortWhenCancelled(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

}  // namespace

CurlAnalyticsTransport::CurlAnalyticsTransport(std::string library)
    : library_(std::move(library)) {}

AnalyticsPostResult CurlAnalyticsTransport::Post(const std::string& endpoint,
                                                 const std::string& body,
                                                 const std::atomic<bool>& cancel) {
    AnalyticsPostResult result;
    const CurlLibrary* library = CurlLibrary::Get(library_);
    if (library == nullptr) {
        return result;
    }
    CURL* curl = library->easyInit();
    if (curl == nullptr) {
        return result;
    }
    curl_slist* headers = library->slistAppend(nullptr, "Content-Type: application/x-ndjson");
    library->easySetopt(curl, CURLOPT_URL, endpoint.c_str());
    library->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts, which is unsuitable off the main thread.
    library->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    library->easySetopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    library->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, CONNECT_TIMEOUT_MS);
    library->easySetopt(curl, CURLOPT_TIMEOUT_MS, TOTAL_TIMEOUT_MS);
    library->easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    // Curl does not copy the body: it must stay unchanged until easyPerform returns.
    library->easySetopt(curl, CURLOPT_POSTFIELDS, body.data());
    library->easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    library->easySetopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
    library->easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    library->easySetopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenCancelled);
    library->easySetopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancel));

    const CURLcode code = library->easyPerform(curl);
    // CURLE_OK covers any HTTP status: a 503 gives answered true but accepted() false.
    if (code == CURLE_OK) {
        result.answered = true;
        library->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    } else if (code != CURLE_ABORTED_BY_CALLBACK) {
        Log::Info("Analytics - upload failed: {}", library->easyStrerror(code));
    }
    library->slistFreeAll(headers);
    library->easyCleanup(curl);
    return result;
}

}  // namespace tarnwick::engine
