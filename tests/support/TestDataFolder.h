#pragma once

// A data folder of the running test's own (save, log, analytics files): made empty and put in
// use when constructed, removed with the object. Build it before the application.

#include "platform/device/DataFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace tarnwick::testing {

class TestDataFolder {
public:
    explicit TestDataFolder(const std::string& prefix) : path_(MakePath(prefix)) {
        std::filesystem::remove_all(path_);
        engine::DataFolder::Use(path_);
    }
    ~TestDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TestDataFolder(const TestDataFolder&) = delete;
    TestDataFolder& operator=(const TestDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    static std::filesystem::path MakePath(const std::string& prefix) {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');
        return std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(::getpid()) + "-" + test);
    }

    std::filesystem::path path_;
};

}  // namespace tarnwick::testing
