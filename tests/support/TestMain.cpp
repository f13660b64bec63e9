// The test executables' entry point: a fixed process seed, so every run draws the same numbers,
// and the log kept off stderr unless TARNWICK_TEST_LOG is set (tests read it through LogCapture).

#include "platform/log/Log.h"
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    tarnwick::engine::Random::SetProcessSeed(20261223);
    tarnwick::engine::Log::SetStderrEnabled(std::getenv("TARNWICK_TEST_LOG") != nullptr);
    return RUN_ALL_TESTS();
}
