#pragma once

// The game's values are 32-bit signed ints. Their sums and differences are taken in 64 bits and
// stop at the ends of the 32-bit range instead of wrapping round, so that a count grown past
// what 32 bits hold stays the largest count rather than turning small or negative (a wrapped
// sum once flipped a fortune into a debt, or a full hospital into an empty one). Division
// truncates toward zero, as the built-in "/" does.

#include <cmath>
#include <cstdint>
#include <limits>

namespace tarnwick {

inline constexpr std::int32_t SaturateToInt32(std::int64_t value) {
    constexpr std::int64_t LOWEST = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t HIGHEST = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < LOWEST ? LOWEST : (value > HIGHEST ? HIGHEST : value));
}

inline constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
    return SaturateToInt32(std::int64_t{a} + std::int64_t{b});
}

inline constexpr std::int32_t SaturatingSubtract(std::int32_t a, std::int32_t b) {
    return SaturateToInt32(std::int64_t{a} - std::int64_t{b});
}

// (int) of a float, truncating toward zero; NaN gives 0 and values beyond the range its ends.
inline std::int32_t SaturatingTruncate(float value) {
    constexpr float LIMIT = 2147483648.0F;
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= LIMIT) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < -LIMIT) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace tarnwick
