/*
 * Stateless arithmetic for mapping ranges, comparing with a tolerance and snapping a normal to the
 * x or y axis.
 */
#include "foundation/MathUtils.h"

#include <cmath>

namespace tarnwick {
namespace {

float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

}  // namespace

float MathUtils::Map01(float value, float min, float max) {
    // Equal bounds would make the division below divide by zero.
    if (max == min) {
        return 1.0f;
    }
    // Lower bound first, then upper, so a reversed range still gives a defined result.
    float clamped = value < min ? min : value;
    // With min 10 and max 0, a value of 5 is raised to 10, then lowered to 0, and the result is (0
    // - 10) / (0 - 10) = 1.
    clamped = clamped > max ? max : clamped;
    return (clamped - min) / (max - min);
}

float MathUtils::Map(float from, float fromMin, float fromMax, float toMin, float toMax) {
    return (from - fromMin) / (fromMax - fromMin) * (toMax - toMin) + toMin;
}

bool MathUtils::AlmostEqual(float f1, float f2, float precision) {
    return std::fabs(f1 - f2) <= precision;
}

bool MathUtils::AlmostEqual(engine::Vector3 v1, engine::Vector3 v2, float precision) {
    return AlmostEqual(v1.x, v2.x, precision) && AlmostEqual(v1.y, v2.y, precision) &&
           AlmostEqual(v1.z, v2.z, precision);
}

engine::Vector3 MathUtils::GetPerpendicularNormal(engine::Vector3 normal) {
    // The z part is ignored: (0.3, -0.8, 0.9) gives (0, -1, 0), and (0, 0, 1) gives (0, 1, 0).
    if (std::fabs(normal.x) > std::fabs(normal.y)) {
        return {Sign(normal.x), 0.0f, 0.0f};
    }
    return {0.0f, Sign(normal.y), 0.0f};
}

bool MathUtils::IsInRange(float number, float bottom, float top) {
    return bottom <= number && number <= top;
}

bool MathUtils::IsInRange(float number, engine::Vector2 range) {
    return IsInRange(number, range.x, range.y);
}

}  // namespace tarnwick
