/*
 * Provides component arithmetic and the length-based operations built on it: normalising,
 * distance, bounded movement and angles. Vectors are passed by value, so only the compound
 * assignments change an operand. Normalized and Angle return zero where a length is too small to
 * divide by, while operator/ divides unchecked.
 */
#pragma once

#include <cmath>

namespace tarnwick::engine {

// A 3-vector of floats: positions, scales and directions of scene objects.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Vectors no longer than 1e-5 give zero, so callers can't count on a unit-length result.
    Vector3 Normalized() const {
        const float length = Length();
        return length > 1e-5f ? *this / length : Zero();
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross((1, 0, 0), (0, 1, 0)) is (0, 0, 1); swapping the arguments flips the sign.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }

    // Moves `current` toward `target` by at most `maxDistanceDelta`, landing exactly on the
    // target when it is within reach.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 delta = target - current;
        const float distance = delta.Length();
        // The zero test matters when maxDistanceDelta is negative: equal points would fail the
        // first test and divide by zero.
        if (distance <= maxDistanceDelta || distance == 0.0f) {
            return target;
        }
        // From the origin to (10, 0, 0) with a step of 3 this gives (3, 0, 0); a negative step
        // moves away from the target.
        return current + delta / distance * maxDistanceDelta;
    }

    // Unsigned angle between two directions, in degrees.
    static float Angle(Vector3 from, Vector3 to);
};

inline constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

inline float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(Dot(from, from) * Dot(to, to));
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    float cosine = Dot(from, to) / denominator;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
    cosine = cosine < -1.0f ? -1.0f : (cosine > 1.0f ? 1.0f : cosine);
    return std::acos(cosine) * 57.29577951308232f;
}

}  // namespace tarnwick::engine
