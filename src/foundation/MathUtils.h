#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace tarnwick {

// Class-wide float helpers for presentation code.
class MathUtils {
public:
    // The tolerance of world-space arrival tests.
    static constexpr float EPSILON = 0.001f;

    // `value` clamped to [min, max] and mapped to [0, 1]; 1 when min equals max.
    static float Map01(float value, float min, float max);
    // Linear map of `from` from one range onto another, without clamping; fromMin must differ
    // from fromMax.
    static float Map(float from, float fromMin, float fromMax, float toMin, float toMax);
    static bool AlmostEqual(float f1, float f2, float precision);
    // True when every axis is within `precision`.
    static bool AlmostEqual(engine::Vector3 v1, engine::Vector3 v2, float precision);
    // The unit axis of the dominant one of x and y, keeping its sign (zero counts as positive);
    // y wins a tie.
    static engine::Vector3 GetPerpendicularNormal(engine::Vector3 normal);
    // bottom <= number <= top.
    static bool IsInRange(float number, float bottom, float top);
    // range.x <= number <= range.y.
    static bool IsInRange(float number, engine::Vector2 range);
};

}  // namespace tarnwick
