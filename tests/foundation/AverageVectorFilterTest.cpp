// Rolling per-axis average over the last few points read.

#include "foundation/AverageVectorFilter.h"
#include "foundation/VectorAssertions.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarnwick {
namespace {

using engine::Vector3;
using testing::VectorNear;

TEST(AverageVectorFilterTest, AveragesEachAxisOverTheLastSampleSizePoints) {
    AverageVectorFilter filter(3);
    // Each pair holds the point read and the average expected right after it. Until the window is
    // full the sum is divided by the points read so far: x after two reads is (3 + 6) / 2 = 4.5.
    // The fourth read gives (6 + 9 + 12) / 3 = 9.
    const std::vector<std::pair<Vector3, Vector3>> readsAndAverages = {
        {{3, 0, -3}, {3, 0, -3}},                                     // one point so far
        {{6, 3, -6}, {4.5f, 1.5f, -4.5f}}, {{9, 6, -9}, {6, 3, -6}},  // the window is full
        {{12, 9, 0}, {9, 6, -5}},                                     // (3, 0, -3) dropped
        {{0, 0, 0}, {7, 5, -3}},                                      // (6, 3, -6) dropped
    };
    for (const auto& [read, average] : readsAndAverages) {
        EXPECT_TRUE(VectorNear(filter.Read(read), average));
    }
}

TEST(AverageVectorFilterTest, SampleSizeOfZeroOrLessActsAsOne) {
    for (const int sampleSize : {1, 0, -4}) {
        SCOPED_TRACE(sampleSize);
        AverageVectorFilter filter(sampleSize);
        // The size is raised to 1 on construction, so an average never divides by zero.
        EXPECT_EQ(filter.sampleSize(), 1);
        EXPECT_EQ(filter.Read({1, 2, 3}), (Vector3{1, 2, 3}));
        // The previous point is gone completely; had it stayed, x would be (1 - 5) / 2 = -2.
        EXPECT_EQ(filter.Read({-5, 7, 0.5f}), (Vector3{-5, 7, 0.5f}));
    }
}

}  // namespace
}  // namespace tarnwick
