/*
 * Creates rotations from angles, combines them, applies them to vectors and reads Euler angles
 * back. Euler builds on AngleAxis and the quaternion product, and EulerAngles undoes the same
 * order of turns. Angles are degrees at the interface and radians inside.
 */
#include "platform/math/Quaternion.h"

#include <cmath>

namespace tarnwick::engine {
namespace {
constexpr float DEGREES_TO_RADIANS = 0.017453292519943295f;
constexpr float RADIANS_TO_DEGREES = 57.29577951308232f;

float NormalizeDegrees(float degrees) {
    // fmod keeps the sign of its input, so -390 becomes -30 and then 330.
    float result = std::fmod(degrees, 360.0f);
    if (result < 0.0f) {
        result += 360.0f;
    }
    return result;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    const float half = degrees * DEGREES_TO_RADIANS * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const Quaternion qx = AngleAxis(xDegrees, {1, 0, 0});
    const Quaternion qy = AngleAxis(yDegrees, {0, 1, 0});
    const Quaternion qz = AngleAxis(zDegrees, {0, 0, 1});
    // The rightmost factor turns first; EulerAngles depends on this order.
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): rotation matrix R = Ry * Rx * Rz.
    const float m12 = 2.0f * (y * z - w * x);
    const float sinX = -m12;
    float ex = 0.0f;
    float ey = 0.0f;
    float ez = 0.0f;
    // Past this limit x is within about 0.8° of ±90°, where y and z turn about nearly the same
    // axis and can't be told apart. Then z is set to 0 and y takes the whole turn: Euler(90, 50,
    // 20) reads back as about (90, 30, 0).
    if (std::fabs(sinX) < 0.9999f) {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        ex = std::copysign(1.5707963267948966f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    }
    return {NormalizeDegrees(ex * RADIANS_TO_DEGREES), NormalizeDegrees(ey * RADIANS_TO_DEGREES),
            NormalizeDegrees(ez * RADIANS_TO_DEGREES)};
}

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    // For a unit quaternion this equals q * v * inverse(q), using two cross products.
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

}  // namespace tarnwick::engine
