/*
 * Moves events from an in-memory queue to a line-per-event file and from there to a server,
 * deleting only what the server accepted. LogEvent fills the queue, Flush appends it to the file
 * and sets a request flag, and either the worker loop or Pump sees that flag and runs an upload
 * pass. The queue, flags and outbox file are shared under one mutex, and helpers ending in Locked
 * expect the caller to hold it. A generation counter tells a pass returning from the network
 * whether the outbox was rewritten or deleted meanwhile.
 */
#include "platform/analytics/Analytics.h"

#include "platform/analytics/AnalyticsFiles.h"
#include "platform/analytics/InstallationId.h"
#include "platform/analytics/PrivacyPage.h"
#include "platform/core/WorkerThreads.h"
#include "platform/device/DataFolder.h"
#include "platform/device/UrlOpener.h"
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

// The web build has no libcurl: its events stay in the outbox.
#ifdef __EMSCRIPTEN__
#include "platform/analytics/NoUploadAnalyticsTransport.h"
#else
#include "platform/analytics/CurlAnalyticsTransport.h"
#endif

#include <algorithm>
#include <ctime>
#include <system_error>

namespace tarnwick::engine {
namespace {

// Top of a stack linked through previous_: a constructor pushes its service here, and the
// destructor of the top one restores the service before it.
Analytics* current = nullptr;

std::shared_ptr<IAnalyticsTransport> DefaultTransport() {
#ifdef __EMSCRIPTEN__
    return std::make_shared<NoUploadAnalyticsTransport>();
#else
    return std::make_shared<CurlAnalyticsTransport>();
#endif
}

// Empty lines vanish and an unterminated last line still counts: "a\n\nb" yields "a" from 0 to 1,
// skips the empty range at 2, then yields "b" up to the end of the text.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start) {
            lines.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return lines;
}

// Parsing with exceptions off turns bad JSON into a discarded value. Only a string "event" member
// is required; the time and parameters are not checked.
bool IsEventLine(const std::string& line) {
    const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        return false;
    }
    const auto name = parsed.find("event");
    return name != parsed.end() && name->is_string();
}

// Every line gets its newline, the last included, so text appended later starts on a line of its
// own.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace

// A batch size of 0 is raised to 1, since the loop in UploadPass advances by it and would
// otherwise never end. The page path is made absolute so that its URL does not depend on the
// working directory.
Analytics::Analytics(AnalyticsOptions options)
    : folder_(options.folder.empty() ? DataFolder::Path() : options.folder),
      outboxPath_(folder_ / OUTBOX_FILE_NAME),
      optOutPath_(folder_ / OPT_OUT_FILE_NAME),
      noticeShownPath_(folder_ / NOTICE_SHOWN_FILE_NAME),
      privacyPagePath_(std::filesystem::absolute(folder_) / PRIVACY_PAGE_FILE_NAME),
      transport_(options.transport != nullptr ? std::move(options.transport) : DefaultTransport()),
      batchSize_(std::max<std::size_t>(options.batchSize, 1)),
      retryDelay_(options.retryDelay),
      endpoint_(std::move(options.endpoint)) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    // Only the presence of a marker file counts; both markers are written empty.
    collecting_ = !std::filesystem::exists(optOutPath_, error);
    noticeShown_ = std::filesystem::exists(noticeShownPath_, error);
    userId_ = InstallationId::LoadOrCreate(folder_ / ID_FILE_NAME);
    {
        std::lock_guard lock(mutex_);
        // Cleaning comes before the existence check because it deletes an outbox with no usable
        // line. What an earlier run left behind is then requested for upload without waiting for a
        // Flush.
        CleanOutboxLocked();
        uploadRequested_ = !endpoint_.empty() && std::filesystem::exists(outboxPath_, error);
    }
    previous_ = current;
    current = this;
    // The worker starts last, once the state it reads is set up. If it does not start, worker_
    // stays unjoinable, hasWorker() is false and Pump does the uploading.
    if (options.useWorker && !WORKER_THREADS_AVAILABLE) {
        Log::Info("Analytics uploads on the main loop: this build has no threads");
    } else if (options.useWorker) {
        try {
            worker_ = std::thread([this] { RunWorker(); });
        } catch (const std::system_error& failure) {
            Log::Info("Analytics uploads on the main loop: no worker thread ({})", failure.what());
        }
    }
}

Analytics::~Analytics() {
    // Queued events must reach the file before shutdown; any upload this requests may be left for
    // the next run.
    Flush();
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that the worker cannot test the flag, miss the notification and
        // then sleep through the join.
        stopping_ = true;
    }
    cancel_ = true;
    wake_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
    if (current == this) {
        current = previous_;
    }
}

Analytics* Analytics::Current() {
    return current;
}

void Analytics::LogEvent(std::string_view name, const AnalyticsParameters& parameters) {
    nlohmann::ordered_json line;
    line["event"] = std::string(name);
    line["time"] = static_cast<std::int64_t>(std::time(nullptr));
    line["parameters"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        // A repeated key overwrites the earlier value, so the last one wins.
        line["parameters"][key] = value;
    }
    // Compact output escapes line breaks inside values, which keeps one event on one line. Invalid
    // UTF-8 is replaced instead of making dump throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::lock_guard lock(mutex_);
    if (collecting_) {
        pending_.push_back(std::move(text));
    }
}

void Analytics::Flush() {
    {
        std::lock_guard lock(mutex_);
        if (!collecting_) {
            return;
        }
        if (!pending_.empty()) {
            if (!analytics_files::Append(outboxPath_, Joined(pending_))) {
                Log::Warning("Analytics - the outbox {} cannot be written; {} events wait",
                             outboxPath_.string(), pending_.size());
                // The queue is kept, so the next Flush tries the same events again.
                return;
            }
            pending_.clear();
        }
        std::error_code error;
        // The file is tested rather than the queue, so lines left by earlier flushes are requested
        // too, even when nothing new was queued.
        if (endpoint_.empty() || !std::filesystem::exists(outboxPath_, error)) {
            return;
        }
        uploadRequested_ = true;
    }
    wake_.notify_all();
}

void Analytics::SetEndpoint(std::string endpoint) {
    {
        std::lock_guard lock(mutex_);
        endpoint_ = std::move(endpoint);
        std::error_code error;
        // An empty endpoint withdraws a pending request. A pass already running keeps the address
        // it copied at its start.
        uploadRequested_ = !endpoint_.empty() && std::filesystem::exists(outboxPath_, error);
    }
    wake_.notify_all();
}

void Analytics::OptOut() {
    std::lock_guard lock(mutex_);
    collecting_ = false;
    pending_.clear();
    uploadRequested_ = false;
    retryScheduled_ = false;
    // Makes a pass now in flight see a different generation and leave the outbox alone, even if
    // collection is turned on again before it returns.
    ++outboxGeneration_;
    if (!analytics_files::Remove(outboxPath_)) {
        Log::Warning("Analytics - the outbox {} cannot be deleted", outboxPath_.string());
    }
    if (!analytics_files::Replace(optOutPath_, "")) {
        Log::Warning("Analytics - the opt-out cannot be remembered in {}", optOutPath_.string());
    }
    Log::Info("Analytics - collection is off and the outbox is deleted");
}

void Analytics::OptIn() {
    std::lock_guard lock(mutex_);
    collecting_ = true;
    analytics_files::Remove(optOutPath_);
}

bool Analytics::IsCollecting() const {
    std::lock_guard lock(mutex_);
    return collecting_;
}

void Analytics::PrivacyNoticeShown() {
    {
        std::lock_guard lock(mutex_);
        if (noticeShown_) {
            return;
        }
        // Holds for this run even if the marker cannot be written; the next start would then find
        // the notice unseen.
        noticeShown_ = true;
        if (!analytics_files::Replace(noticeShownPath_, "")) {
            Log::Warning("Analytics - that the privacy notice was seen cannot be remembered in {}",
                         noticeShownPath_.string());
        }
        std::error_code error;
        uploadRequested_ = !endpoint_.empty() && std::filesystem::exists(outboxPath_, error);
    }
    wake_.notify_all();
}

bool Analytics::HasEndpoint() const {
    std::lock_guard lock(mutex_);
    return !endpoint_.empty();
}

bool Analytics::HasPrivacyNoticeBeenShown() const {
    std::lock_guard lock(mutex_);
    return noticeShown_;
}

bool Analytics::IsWaitingForPrivacyNotice() const {
    std::lock_guard lock(mutex_);
    return collecting_ && !endpoint_.empty() && !noticeShown_;
}

std::string Analytics::PrivacyPageHtml() const {
    PrivacyPageFacts facts;
    {
        std::lock_guard lock(mutex_);
        facts.userId = userId_;
        facts.collecting = collecting_;
        facts.endpoint = endpoint_;
        // Outbox lines come first and queued ones after them, which keeps the events in the order
        // they were logged.
        facts.events = SplitLines(analytics_files::Read(outboxPath_).value_or(""));
        facts.events.insert(facts.events.end(), pending_.begin(), pending_.end());
    }
    return PrivacyPage::Html(facts);
}

void Analytics::RequestDataPrivacyUrl(const std::function<void(const std::string&)>& onSuccess) {
    if (!analytics_files::Replace(privacyPagePath_, PrivacyPageHtml())) {
        Log::Warning("Analytics - the privacy page {} cannot be written",
                     privacyPagePath_.string());
        return;
    }
    // The page is allowed before its URL is handed out, so the callback can open it at once.
    UrlOpener::AllowLocalPage(privacyPagePath_);
    if (onSuccess) {
        onSuccess(UrlOpener::FileUrl(privacyPagePath_));
    }
}

std::uint64_t Analytics::uploadPasses() const {
    std::lock_guard lock(mutex_);
    return uploadPasses_;
}

bool Analytics::UploadDueLocked() const {
    // A request stays set while one of these conditions fails, and becomes due once they all hold.
    if (endpoint_.empty() || !collecting_ || !noticeShown_) {
        return false;
    }
    return uploadRequested_ || (retryScheduled_ && std::chrono::steady_clock::now() >= retryAt_);
}

void Analytics::Pump() {
    if (hasWorker()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (!UploadDueLocked()) {
            return;
        }
    }
    // Called after the lock is released, because UploadPass takes the same non-recursive mutex and
    // checks the conditions again.
    UploadPass();
}

void Analytics::RunWorker() {
    // The lock is held from the check to the wait, which releases it atomically, so a request made
    // in between is not lost. It is dropped around UploadPass, which locks for itself.
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (UploadDueLocked()) {
            lock.unlock();
            UploadPass();
            lock.lock();
        } else if (retryScheduled_) {
            wake_.wait_until(lock, retryAt_);
        } else {
            wake_.wait(lock);
        }
    }
}

void Analytics::CleanOutboxLocked() {
    const std::optional<std::string> text = analytics_files::Read(outboxPath_);
    if (!text.has_value()) {
        return;
    }
    std::vector<std::string> kept;
    // A missing final newline forces a rewrite even if the last line parses. With one whole event
    // followed by a cut-off `{"ev`, the first is kept and the fragment dropped.
    bool damaged = !text->empty() && text->back() != '\n';
    for (std::string& line : SplitLines(*text)) {
        if (IsEventLine(line)) {
            kept.push_back(std::move(line));
        } else {
            damaged = true;
            Log::Warning("Analytics - a damaged line of the outbox {} is dropped",
                         outboxPath_.string());
        }
    }
    // An outbox with nothing to keep goes on to be deleted, so that the file's existence can stand
    // for events to send.
    if (!damaged && !kept.empty()) {
        return;
    }
    ++outboxGeneration_;
    const bool ok = kept.empty() ? analytics_files::Remove(outboxPath_)
                                 : analytics_files::Replace(outboxPath_, Joined(kept));
    if (!ok) {
        Log::Warning("Analytics - the outbox {} cannot be rewritten", outboxPath_.string());
    }
}

void Analytics::UploadPass() {
    std::string endpoint;
    std::string snapshot;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        // Cleared before the outbox is read, so a Flush during the posts sets the flag again and
        // gets a pass of its own.
        uploadRequested_ = false;
        retryScheduled_ = false;
        endpoint = endpoint_;
        if (endpoint.empty() || !collecting_ || !noticeShown_) {
            ++uploadPasses_;
            return;
        }
        CleanOutboxLocked();
        snapshot = analytics_files::Read(outboxPath_).value_or("");
        // Taken after cleaning, which may itself bump the counter.
        generation = outboxGeneration_;
    }

    const std::vector<std::string> lines = SplitLines(snapshot);
    std::vector<bool> accepted(lines.size(), false);
    bool anyAccepted = false;
    bool allAccepted = true;
    // With 250 lines and a batch size of 100, the ranges are 0-100, 100-200 and 200-250.
    for (std::size_t start = 0; start < lines.size(); start += batchSize_) {
        const std::size_t end = std::min(lines.size(), start + batchSize_);
        const std::vector<std::string> batch(lines.begin() + static_cast<std::ptrdiff_t>(start),
                                             lines.begin() + static_cast<std::ptrdiff_t>(end));
        const AnalyticsPostResult result = transport_->Post(endpoint, Joined(batch), cancel_);
        if (result.accepted()) {
            std::fill(accepted.begin() + static_cast<std::ptrdiff_t>(start),
                      accepted.begin() + static_cast<std::ptrdiff_t>(end), true);
            anyAccepted = true;
            continue;
        }
        allAccepted = false;
        // A refusal concerns this batch alone, so the next ones are still tried. Without an answer
        // the pass ends, and the unsent lines stay marked as not accepted.
        if (result.answered) {
            Log::Info("Analytics - the server refused {} events (HTTP {})", batch.size(),
                      result.status);
        } else {
            break;
        }
    }

    std::lock_guard lock(mutex_);
    ++uploadPasses_;
    if (anyAccepted && generation == outboxGeneration_ && collecting_) {
        const std::string now = analytics_files::Read(outboxPath_).value_or("");
        // Flush may have appended during the posts, so the file must still begin with the
        // snapshot; otherwise it is left as it is.
        if (now.compare(0, snapshot.size(), snapshot) == 0) {
            std::vector<std::string> kept;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (!accepted[i]) {
                    kept.push_back(lines[i]);
                }
            }
            // With snapshot "a\nb\n", "a" accepted and "c\n" appended meanwhile, the file becomes
            // "b\nc\n". If nothing remains, it is deleted.
            const std::string rest = Joined(kept) + now.substr(snapshot.size());
            ++outboxGeneration_;
            const bool ok = rest.empty() ? analytics_files::Remove(outboxPath_)
                                         : analytics_files::Replace(outboxPath_, rest);
            if (!ok) {
                Log::Warning("Analytics - the outbox {} cannot be rewritten after an upload",
                             outboxPath_.string());
            }
        }
    }
    // An empty outbox leaves allAccepted true and schedules nothing. A new request does not wait
    // for the retry time.
    if (!allAccepted && !stopping_ && collecting_) {
        retryScheduled_ = true;
        retryAt_ = std::chrono::steady_clock::now() + retryDelay_;
    }
}

}  // namespace tarnwick::engine
