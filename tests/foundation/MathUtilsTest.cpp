// Float helpers: mapping with and without clamping, tolerant comparison, the dominant-axis normal
// and inclusive ranges.

#include "foundation/MathUtils.h"
#include "foundation/VectorAssertions.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using engine::Vector2;
using engine::Vector3;

// Checks the float helpers against tables of hand-computed values, with no engine running. The
// mapped results are compared with float tolerance because a division takes part; the
// dominant-axis normals are compared exactly.
TEST(MathUtilsTest, Map01ClampsIntoTheRangeAndGivesOneForAnEmptyRange) {
    struct Case {
        float value;
        float min;
        float max;
        float expected;
    };
    // 15 in [10, 20] gives 5 / 10 = 0.5, and -3 in [-4, 0] gives 1 / 4. With min equal to max the
    // divisor would be zero, so the result is 1 whatever the value.
    for (const Case& c : {Case{15, 10, 20, 0.5f}, Case{10, 10, 20, 0}, Case{20, 10, 20, 1},
                          Case{-5, 10, 20, 0}, Case{99, 10, 20, 1}, Case{-3, -4, 0, 0.25f},
                          Case{3, 3, 3, 1}, Case{-50, 3, 3, 1}, Case{50, 3, 3, 1}}) {
        EXPECT_FLOAT_EQ(MathUtils::Map01(c.value, c.min, c.max), c.expected)
            << c.value << " in [" << c.min << ", " << c.max << "]";
    }
}

TEST(MathUtilsTest, MapIsLinearWithoutClamping) {
    struct Case {
        float from;
        float fromMin;
        float fromMax;
        float toMin;
        float toMax;
        float expected;
    };
    // 30 lies two range lengths above 10, so it maps to 200. The target may run backwards: 2.5 of
    // 10 gives 10 + 0.25 * -10 = 7.5.
    for (const Case& c :
         {Case{15, 10, 20, 0, 100, 50}, Case{30, 10, 20, 0, 100, 200},
          Case{0, 10, 20, 0, 100, -100}, Case{2.5f, 0, 10, 10, 0, 7.5f}, Case{1, 0, 1, -1, 1, 1}}) {
        EXPECT_FLOAT_EQ(MathUtils::Map(c.from, c.fromMin, c.fromMax, c.toMin, c.toMax), c.expected)
            << c.from << " from [" << c.fromMin << ", " << c.fromMax << "] to [" << c.toMin << ", "
            << c.toMax << "]";
    }
}

TEST(MathUtilsTest, AlmostEqualIncludesThePrecisionAndNeedsEveryAxis) {
    EXPECT_TRUE(MathUtils::AlmostEqual(1.0f, 1.5f, 0.5f));
    EXPECT_TRUE(MathUtils::AlmostEqual(1.5f, 1.0f, 0.5f));
    EXPECT_FALSE(MathUtils::AlmostEqual(1.0f, 1.5f, 0.25f));
    EXPECT_TRUE(MathUtils::AlmostEqual(-2.0f, -2.0f, 0.0f));
    EXPECT_FALSE(MathUtils::AlmostEqual(-1.0f, 1.0f, 1.0f));

    const Vector3 base{1, 2, 3};
    // The axes differ by exactly 0.5 each, which passes although the points are about 0.87 apart:
    // the limit applies per axis, not to the distance.
    EXPECT_TRUE(MathUtils::AlmostEqual(base, Vector3{1.5f, 1.5f, 3.5f}, 0.5f));
    for (const Vector3 off : {Vector3{2, 2, 3}, Vector3{1, 3, 3}, Vector3{1, 2, 2}}) {
        EXPECT_FALSE(MathUtils::AlmostEqual(base, off, 0.5f)) << off.x << off.y << off.z;
    }
}

TEST(MathUtilsTest, PerpendicularNormalIsTheSignedDominantAxisOfXAndY) {
    struct Case {
        Vector3 normal;
        Vector3 expected;
    };
    // When x and y tie in size, y wins. z is ignored, and zero x and y, negative zero included,
    // give positive y.
    const Case cases[] = {
        {{2, 1, 0}, {1, 0, 0}},   {{-2, 1, 0}, {-1, 0, 0}}, {{1, 2, 0}, {0, 1, 0}},
        {{1, -2, 0}, {0, -1, 0}}, {{1, 1, 0}, {0, 1, 0}},   {{-1, -1, 0}, {0, -1, 0}},
        {{0, 0, 5}, {0, 1, 0}},   {{3, 0, 9}, {1, 0, 0}},   {{0, -0.0f, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::GetPerpendicularNormal(c.normal), c.expected)
            << c.normal.x << ", " << c.normal.y << ", " << c.normal.z;
    }
}

TEST(MathUtilsTest, IsInRangeIncludesBothEnds) {
    struct Case {
        float number;
        bool inside;
    };
    for (const Case& c : {Case{-1, true}, Case{0, true}, Case{2, true}, Case{-1.001f, false},
                          Case{2.001f, false}}) {
        EXPECT_EQ(MathUtils::IsInRange(c.number, -1, 2), c.inside) << c.number;
        // The vector overload takes x as the minimum and y as the maximum and must agree with the
        // two-float one.
        EXPECT_EQ(MathUtils::IsInRange(c.number, Vector2{-1, 2}), c.inside) << c.number;
    }
}

}  // namespace
}  // namespace tarnwick
