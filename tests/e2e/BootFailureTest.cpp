// A boot step that throws ends the process with exit code 1 and the reason, before the logo:
// never a half-booted game. The fault is a real one: the game manager's boot reads the analytics
// outbox whole, and an outbox far larger than the memory the process may take (a sparse file,
// under an address-space limit) throws std::bad_alloc out of that step.

#include "GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace tarnwick::testing {
namespace {

TEST(BootFailureTest, AThrowingBootStepEndsTheProcessBeforeTheLogo) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
    const ScratchFolder scratch("tarnwick-boot-failure");
    const std::filesystem::path profileFolder = scratch.path() / "profile";
    std::filesystem::create_directories(profileFolder);
    constexpr std::uintmax_t OUTBOX_BYTES = std::uintmax_t{3} << 30;
    const std::filesystem::path outbox = profileFolder / "analytics-outbox.jsonl";
    std::ofstream(outbox).close();
    std::filesystem::resize_file(outbox, OUTBOX_BYTES);

    // A 1 GB address space: the game needs well under a tenth of it, the outbox three times it.
    ChildProcess game("/bin/sh",
                      {"-c", "ulimit -v 1048576 && exec \"$0\" \"$@\"", TARNWICK_EXECUTABLE,
                       "--headless", "--frames", "900", "--data-dir", profileFolder.string()},
                      scratch.path() / "output");
    const auto ending = game.Wait(std::chrono::seconds(60));

    ASSERT_TRUE(ending.has_value()) << "the game did not end";
    ASSERT_TRUE(ending->exitCode.has_value())
        << "ended by signal " << ending->signal.value_or(0) << ": " << game.StandardError();
    EXPECT_EQ(*ending->exitCode, 1) << game.StandardError();
    EXPECT_NE(game.StandardError().find("Start-up failed: Start of InitSceneRoot/GameManager"),
              std::string::npos)
        << game.StandardError();
    EXPECT_EQ(game.StandardError().find("Scene Logo loaded"), std::string::npos)
        << "the half-booted game went on";
}

}  // namespace
}  // namespace tarnwick::testing
