/*
 * Attaches an in-memory sink to the shared logger for the lifetime of a capture object. Messages
 * that pass the logger's level are stored as entries, and the queries work on a copy of them. The
 * destructor detaches only its own sink, so captures can overlap.
 */
#include "platform/log/LogCapture.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <mutex>

namespace tarnwick::engine {

class LogCapture::Sink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<Entry> Snapshot() {
        // base_sink holds this same mutex while it calls sink_it_, so readers must take it and
        // sink_it_ must not lock it again.
        std::lock_guard<std::mutex> lock(mutex_);
        return entries_;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.clear();
    }

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        // Levels below warn count as Info, and critical counts as Error.
        LogLevel level = LogLevel::Info;
        if (message.level == spdlog::level::warn) {
            level = LogLevel::Warning;
        } else if (message.level >= spdlog::level::err) {
            level = LogLevel::Error;
        }
        // The payload is a view into the message being logged, so the text is copied to outlive
        // the call.
        entries_.push_back({level, std::string(message.payload.begin(), message.payload.end())});
    }
    void flush_() override {}

private:
    std::vector<Entry> entries_;
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    Log::Logger().sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
    std::erase(Log::Logger().sinks(), sink_);
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    return sink_->Snapshot();
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return Count(level, text) > 0;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    const std::vector<Entry> entries = sink_->Snapshot();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& entry) {
        return entry.level == level && entry.message.find(text) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    sink_->Clear();
}

}  // namespace tarnwick::engine
