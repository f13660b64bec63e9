#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace spdlog {
class logger;
}

namespace tarnwick::engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log at three levels. It writes to stderr from the start; Initialize adds a
// rotating file in the data folder. Messages are formatted with fmt.
class Log {
public:
    static constexpr std::size_t FILE_SIZE_BYTES = 1024 * 1024;
    static constexpr std::size_t FILE_COUNT = 3;
    static constexpr const char* FILE_NAME = "tarnwick.log";

    // Adds the rotating file "tarnwick.log" in `dataFolder`; false (with a message on stderr)
    // when the file cannot be opened, and the log goes on to stderr alone.
    static bool Initialize(const std::filesystem::path& dataFolder);
    // Drops the file sink, flushing it.
    static void Shutdown();
    // When false, nothing goes to stderr (the file and capture sinks still receive everything).
    static void SetStderrEnabled(bool enabled);

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view message);
    static void Flush();

    // The logger behind the log, for sinks that attach to it (the capture used by tests).
    static spdlog::logger& Logger();
};

}  // namespace tarnwick::engine
