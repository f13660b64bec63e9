/*
 * Compares vectors and rotations with a tolerance and makes failed checks readable. Both
 * comparisons return a test assertion result, so they are used inside EXPECT_TRUE or ASSERT_TRUE
 * and carry their own message with the two values. Exact comparisons of vectors with EXPECT_EQ get
 * their text from the printer instead.
 */
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace tarnwick::engine {

// The test library finds this by argument-dependent lookup, so it has to stay in the namespace of
// Vector3.
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

}  // namespace tarnwick::engine

namespace tarnwick::testing {

// Every axis within `tolerance`.
inline ::testing::AssertionResult VectorNear(engine::Vector3 actual, engine::Vector3 expected,
                                             float tolerance = 1e-4f) {
    // The limit itself still passes. An axis that is not a number fails, since comparisons with it
    // are false.
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
           << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The same rotation (q and -q are one rotation).
inline ::testing::AssertionResult RotationNear(engine::Quaternion actual,
                                               engine::Quaternion expected,
                                               float tolerance = 1e-4f) {
    // For unit quaternions this is the cosine of half the angle between the rotations, 1 or -1
    // when they are the same.
    const float dot = actual.x * expected.x + actual.y * expected.y + actual.z * expected.z +
                      actual.w * expected.w;
    // Both inputs must have unit length. The cosine is flat near 1, so the default tolerance of
    // 0.0001 accepts angles up to about 1.6 degrees.
    if (std::fabs(std::fabs(dot) - 1.0f) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w
           << ") is not the rotation (" << expected.x << ", " << expected.y << ", " << expected.z
           << ", " << expected.w << ")";
}

}  // namespace tarnwick::testing
