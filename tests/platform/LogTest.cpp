// The log reaches the capture sink tests read, and the rotating file in the data folder.

#include "platform/log/Log.h"
#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tarnwick::engine {
namespace {

// Sends messages through the static Log and reads them back from two places: a LogCapture,
// searched by level and formatted text, and a file in a temporary folder. Log::Initialize reports
// whether its folder could be used, and logging goes on either way.
TEST(LogTest, CaptureSeesEachLevelWithItsText) {
    LogCapture capture;
    Log::Info("day {} starts", 3);
    Log::Warning("low money");
    Log::Error("lost {}", "save");

    EXPECT_TRUE(capture.Contains(LogLevel::Info, "day 3 starts"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "low money"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "lost save"));
    // Level and text must match in the same entry, so a warning's text is not found among the
    // errors.
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "low money"));
    EXPECT_EQ(capture.Entries().size(), 3u);
}

TEST(LogTest, FileInTheDataFolderReceivesMessages) {
    const auto folder = std::filesystem::temp_directory_path() / "tarnwick-log-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    ASSERT_TRUE(Log::Initialize(folder));
    Log::Info("written to the file");
    // The file is read only after Shutdown, so the check does not depend on when a running log
    // flushes.
    Log::Shutdown();

    std::ifstream file(folder / Log::FILE_NAME);
    std::stringstream contents;
    contents << file.rdbuf();
    EXPECT_NE(contents.str().find("[info] written to the file"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(LogTest, UnwritableFolderFallsBackToStderrAlone) {
    LogCapture capture;
    EXPECT_FALSE(Log::Initialize("/proc/no-such-folder"));
    Log::Info("still logged");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "still logged"));
}

}  // namespace
}  // namespace tarnwick::engine
