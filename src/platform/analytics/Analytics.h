#pragma once

// The analytics service. Events wait in memory until Flush appends them, one JSON object a line,
// to the outbox file in the data folder; the installation id is a random UUID kept in a file
// beside it. When an endpoint is set, Flush also asks for an upload: the outbox is posted in
// batches on a worker thread (or, without one, by Pump on the main loop), and the lines of the
// batches the server accepted (HTTP 2xx) are removed while the rest stay for a later try. The
// network is never used on the calling thread in worker mode, and no lock is held while a request
// is in flight, so logging and flushing never wait for the server.
//
// Nothing is uploaded before the player has seen the privacy notice: until the game reports it
// with PrivacyNoticeShown, events are kept in the outbox whatever the endpoint. That the notice
// was seen is remembered in a marker file, so it is asked for once per installation.
//
// Opting out drops what is queued, deletes the outbox, stops collection and is remembered in a
// marker file, so a restart does not collect again; an upload in flight at that moment sends what
// it had read, but its result never brings the outbox back. A damaged id file gets a new id and
// a damaged outbox line is dropped with a warning, when the service starts and before an upload.
// The outbox has no size limit: it only grows by the game's few events per game.
//
// The data-privacy page is a local HTML page written into the data folder on request: the
// installation id, whether collection is on, what an event holds, where it goes and every event
// kept on the device, with the opt-out explained. Every value in it is HTML-escaped.

#include "platform/analytics/IAnalyticsTransport.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace tarnwick::engine {

// Parameter names and values of one event, in the order they were added.
using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

struct AnalyticsOptions {
    // The data folder holding the outbox, the id and the opt-out marker; empty: DataFolder::Path().
    std::filesystem::path folder;
    // Where uploads go; empty (the default) keeps everything in the outbox.
    std::string endpoint;
    // Upload on a worker thread; false, or a thread that cannot start, means Pump uploads.
    bool useWorker = true;
    // The upload channel; none: libcurl (on the web build, which has none, no uploads).
    std::shared_ptr<IAnalyticsTransport> transport;
    // Lines per upload request.
    std::size_t batchSize = 100;
    // Wait before retrying an upload that left lines behind.
    std::chrono::milliseconds retryDelay = std::chrono::seconds(60);
};

class Analytics {
public:
    static constexpr const char* OUTBOX_FILE_NAME = "analytics-outbox.jsonl";
    static constexpr const char* ID_FILE_NAME = "analytics-id";
    static constexpr const char* OPT_OUT_FILE_NAME = "analytics-opt-out";
    static constexpr const char* NOTICE_SHOWN_FILE_NAME = "analytics-notice-shown";
    static constexpr const char* PRIVACY_PAGE_FILE_NAME = "analytics-privacy.html";

    explicit Analytics(AnalyticsOptions options = {});
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // The service constructed last and still alive, or none; game code reaches it here.
    static Analytics* Current();

    // Queues an event; nothing happens while opted out.
    void LogEvent(std::string_view name, const AnalyticsParameters& parameters);
    // Appends the queued events to the outbox and, with an endpoint, asks for an upload.
    void Flush();
    // The installation id.
    const std::string& UserId() const { return userId_; }

    void SetEndpoint(std::string endpoint);
    // Whether an upload address is set (without one the events stay in the outbox).
    bool HasEndpoint() const;
    // Stops collection and deletes the outbox, remembered across restarts.
    void OptOut();
    // Collects again from now on.
    void OptIn();
    bool IsCollecting() const;

    // The player has seen the privacy notice: uploads may start, remembered across restarts.
    void PrivacyNoticeShown();
    bool HasPrivacyNoticeBeenShown() const;
    // True when events wait for the notice alone: collecting, with an endpoint, notice not seen.
    bool IsWaitingForPrivacyNotice() const;

    // Writes the data-privacy page as things stand and hands its file URL to `onSuccess`; when
    // the page cannot be written it logs a warning and never answers.
    void RequestDataPrivacyUrl(const std::function<void(const std::string&)>& onSuccess);
    // The privacy page as HTML, as RequestDataPrivacyUrl writes it.
    std::string PrivacyPageHtml() const;
    const std::filesystem::path& privacyPagePath() const { return privacyPagePath_; }

    bool hasWorker() const { return worker_.joinable(); }
    // The main-loop fallback, once a frame: runs an upload that is due. Does nothing with a worker.
    void Pump();
    // Upload passes finished so far, whatever their outcome.
    std::uint64_t uploadPasses() const;
    const std::filesystem::path& outboxPath() const { return outboxPath_; }

private:
    void RunWorker();
    // Reads the outbox, posts its batches and removes what was accepted.
    void UploadPass();
    // Drops damaged lines from the outbox file; the caller holds mutex_.
    void CleanOutboxLocked();
    bool UploadDueLocked() const;

    std::filesystem::path folder_;
    std::filesystem::path outboxPath_;
    std::filesystem::path optOutPath_;
    std::filesystem::path noticeShownPath_;
    std::filesystem::path privacyPagePath_;
    std::string userId_;
    std::shared_ptr<IAnalyticsTransport> transport_;
    std::size_t batchSize_;
    std::chrono::milliseconds retryDelay_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::string endpoint_;
    bool collecting_ = true;
    bool noticeShown_ = false;
    std::vector<std::string> pending_;
    // Bumped whenever the outbox is replaced or deleted other than by appending.
    std::uint64_t outboxGeneration_ = 0;
    bool uploadRequested_ = false;
    bool retryScheduled_ = false;
    std::chrono::steady_clock::time_point retryAt_;
    bool stopping_ = false;
    std::uint64_t uploadPasses_ = 0;
    std::atomic<bool> cancel_{false};
    std::thread worker_;
    Analytics* previous_ = nullptr;
};

}  // namespace tarnwick::engine
