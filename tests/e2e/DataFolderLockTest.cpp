// One game per data folder: while a game runs on a folder, a second one started on it refuses
// at once with exit code 1 and says why, without writing into the folder; once the first is
// killed (no chance to clean up) the system has released its lock and a new game starts.

#include "GameProcess.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <optional>
#include <string>

namespace tarnwick::testing {
namespace {

TEST(DataFolderLockTest, ASecondGameOnTheFolderRefusesUntilTheFirstHasEnded) {
    const ScratchFolder scratch("tarnwick-lock");
    const std::string profileFolder = (scratch.path() / "profile").string();

    ChildProcess first(TARNWICK_EXECUTABLE,
                       {"--headless", "--realtime", "--data-dir", profileFolder},
                       scratch.path() / "first");
    ASSERT_TRUE(first.WaitForError("Current Language:", std::chrono::seconds(30)))
        << first.StandardError();

    ChildProcess second(TARNWICK_EXECUTABLE,
                        {"--headless", "--frames", "5", "--data-dir", profileFolder},
                        scratch.path() / "second");
    const auto refused = second.Wait(std::chrono::seconds(30));
    ASSERT_TRUE(refused.has_value()) << "the second game did not end";
    EXPECT_EQ(refused->exitCode, std::optional<int>(1)) << second.StandardError();
    EXPECT_NE(second.StandardError().find("another Tarnwick is already running on the data "
                                          "folder " +
                                          profileFolder),
              std::string::npos)
        << second.StandardError();
    EXPECT_EQ(ReadWholeFile(scratch.path() / "profile" / "tarnwick.log").find("already running"),
              std::string::npos)
        << "the refused game wrote into the folder's log";
    EXPECT_FALSE(first.Wait(std::chrono::milliseconds(0)).has_value())
        << "the first game did not go on: " << first.StandardError();

    first.Signal(SIGKILL);
    const auto killed = first.Wait(std::chrono::seconds(30));
    ASSERT_TRUE(killed.has_value());
    ASSERT_EQ(killed->signal, std::optional<int>(SIGKILL));

    ChildProcess next(TARNWICK_EXECUTABLE,
                      {"--headless", "--frames", "5", "--data-dir", profileFolder},
                      scratch.path() / "next");
    const auto ending = next.Wait(std::chrono::seconds(60));
    ASSERT_TRUE(ending.has_value()) << "the game after the kill did not end";
    EXPECT_EQ(ending->exitCode, std::optional<int>(0)) << next.StandardError();
}

}  // namespace
}  // namespace tarnwick::testing
