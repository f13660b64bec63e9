/*
 * Sends messages to one shared spdlog logger, which passes them on to its sinks. The logger has a
 * stderr sink from first use; Initialize and Shutdown add and remove a file sink beside it. Logger
 * hands out the same object, so other sinks can join the list.
 */
#include "platform/log/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <cstdio>

namespace tarnwick::engine {
namespace {
struct LogState {
    std::shared_ptr<spdlog::sinks::sink> stderrSink;
    // Null while no log file is attached, which makes Shutdown a no-op.
    std::shared_ptr<spdlog::sinks::sink> fileSink;
    // Declared after stderrSink, because members initialise in declaration order and the logger is
    // built from it.
    std::shared_ptr<spdlog::logger> logger;

    LogState()
        : stderrSink(std::make_shared<spdlog::sinks::stderr_color_sink_mt>()),
          logger(std::make_shared<spdlog::logger>("tarnwick", stderrSink)) {
        stderrSink->set_pattern("%^[%l]%$ %v");
        logger->set_level(spdlog::level::info);
        // Warnings and errors are flushed at once; info lines may stay buffered until a later
        // flush.
        logger->flush_on(spdlog::level::warn);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::err;
}
}  // namespace

bool Log::Initialize(const std::filesystem::path& dataFolder) {
    LogState& state = State();
    // Detaches an earlier file first, so a second call doesn't leave two file sinks attached.
    Shutdown();
    try {
        // The last argument counts rotated files besides the active one: 3 - 1 = 2 keeps three in
        // all.
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            (dataFolder / FILE_NAME).string(), FILE_SIZE_BYTES, FILE_COUNT - 1);
        sink->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        state.fileSink = sink;
        state.logger->sinks().push_back(sink);
        return true;
    } catch (const spdlog::spdlog_ex& error) {
        std::fprintf(stderr, "[error] cannot open the log file in %s: %s\n",
                     dataFolder.string().c_str(), error.what());
        return false;
    }
}

void Log::Shutdown() {
    LogState& state = State();
    if (!state.fileSink) {
        return;
    }
    state.fileSink->flush();
    auto& sinks = state.logger->sinks();
    std::erase(sinks, state.fileSink);
    state.fileSink.reset();
}

void Log::SetStderrEnabled(bool enabled) {
    State().stderrSink->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

void Log::Write(LogLevel level, std::string_view message) {
    State().logger->log(ToSpdlog(level), message);
}

void Log::Flush() {
    State().logger->flush();
}

spdlog::logger& Log::Logger() {
    return *State().logger;
}

}  // namespace tarnwick::engine
