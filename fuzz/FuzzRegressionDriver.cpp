// Runs a fuzz entry on every seed and every saved crash, one test per file, without libFuzzer.
// The files are listed when the tests are, so a crash file dropped in the folder runs next time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Replays stored input files through the fuzz entry declared here, whose definition comes from the
// target linked in. The seed and crash folders are listed into one sequence, and each path in it
// becomes a parameter of the same test. A separate test guards the seed folder itself.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// With the error code overload a missing folder gives an empty list instead of an exception. Names
// starting with a dot are skipped, and sorting is needed because directory order is unspecified.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.') {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::filesystem::path> Inputs() {
    std::vector<std::filesystem::path> inputs = FilesIn(TARNWICK_FUZZ_SEEDS);
    const std::vector<std::filesystem::path> crashes = FilesIn(TARNWICK_FUZZ_CRASHES);
    inputs.insert(inputs.end(), crashes.begin(), crashes.end());
    return inputs;
}

// Test names may hold only letters, digits and underscores and must be unique. Since "a-b" and
// "a.b" both turn into "a_b", the index is added at the end.
std::string TestName(const ::testing::TestParamInfo<std::filesystem::path>& info) {
    // "corpus_<file>" or "crashes_<file>".
    std::string name = info.param.parent_path().parent_path().filename().string() + "_" +
                       info.param.filename().string();
    for (char& c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            c = '_';
        }
    }
    return name + "_" + std::to_string(info.index);
}

class FuzzInputTest : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(FuzzInputTest, RunsCleanly) {
    std::ifstream file(GetParam(), std::ios::binary);
    ASSERT_TRUE(file) << GetParam();
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
        0);
}

INSTANTIATE_TEST_SUITE_P(Inputs, FuzzInputTest, ::testing::ValuesIn(Inputs()), TestName);

// Needed because a wrong seed path would otherwise just yield fewer tests.
TEST(FuzzSeedsTest, TheSeedFolderHoldsInputs) {
    EXPECT_FALSE(FilesIn(TARNWICK_FUZZ_SEEDS).empty()) << TARNWICK_FUZZ_SEEDS;
}

}  // namespace
