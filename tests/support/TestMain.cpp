// The test executables' entry point: a fixed process seed, so every run draws the same numbers,
// the log kept off stderr unless TARNWICK_TEST_LOG is set (tests read it through LogCapture),
// and a data folder of the process's own, so no test ever touches a player's real save.

#include "platform/device/DataFolder.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    tarnwick::engine::Random::SetProcessSeed(20261223);
    tarnwick::engine::Log::SetStderrEnabled(std::getenv("TARNWICK_TEST_LOG") != nullptr);

    std::string pattern =
        (std::filesystem::temp_directory_path() / "tarnwick-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return 1;
    }
    const std::filesystem::path dataFolder(pattern);
    tarnwick::engine::DataFolder::Use(dataFolder);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
    return result;
}
