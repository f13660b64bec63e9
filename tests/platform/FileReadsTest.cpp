// Reading a whole file in one sized read: every byte comes back (zeros and all), an empty file
// reads as empty, and what is not a readable regular file reads as nothing.

#include "platform/device/FileReads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tarnwick::engine {
namespace {

// Writes known bytes to disk and checks that ReadText and ReadBytes give them back unchanged, or
// give an empty optional for a path they cannot read. SetUp gives the running test its own empty
// folder under the temporary directory, Write puts files there, and TearDown removes the folder
// again.
class FileReadsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("tarnwick_file_reads_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        auto file = folder / name;
        // The stream is a temporary, so it closes and flushes at the end of this statement, before
        // a reader opens the file. Binary mode keeps newlines unconverted.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    std::filesystem::path folder;
};

TEST_F(FileReadsTest, TheWholeFileComesBackByteForByte) {
    std::string bytes(300000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // 7919 % 256 is 239, an odd number, so the pattern runs through all 256 byte values: 0,
        // 239, 222 and so on.
        bytes[i] = static_cast<char>((i * 7919) % 256);
    }
    for (const std::string& content : {bytes, std::string(), std::string("one line\n")}) {
        const auto file = Write("file.bin", content);
        EXPECT_EQ(file_reads::ReadText(file), content);
        const auto raw = file_reads::ReadBytes(file);
        ASSERT_TRUE(raw.has_value());
        EXPECT_EQ(std::string(raw->begin(), raw->end()), content);
    }
}

TEST_F(FileReadsTest, WhatIsNoReadableFileReadsAsNothing) {
    const auto unreadable = Write("locked", "secret");
    std::filesystem::permissions(unreadable, std::filesystem::perms::none);
    // Root can open a file whatever its permission bits say, so the check on the locked file is
    // made only where this open fails.
    const bool rootReadsAnyway = std::ifstream(unreadable).is_open();
    for (const auto& path : {folder / "missing", folder}) {
        EXPECT_FALSE(file_reads::ReadText(path).has_value()) << path;
        EXPECT_FALSE(file_reads::ReadBytes(path).has_value()) << path;
    }
    if (!rootReadsAnyway) {
        EXPECT_FALSE(file_reads::ReadText(unreadable).has_value());
    }
}

}  // namespace
}  // namespace tarnwick::engine
