#pragma once

#include "platform/log/Log.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::engine {

// Records every log message while it lives, so tests can assert on what was logged.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const;
    // True when a message of `level` contains `text`.
    bool Contains(LogLevel level, std::string_view text) const;
    // Number of messages of `level` that contain `text`.
    int Count(LogLevel level, std::string_view text) const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace tarnwick::engine
