#pragma once

// The game's values are 32-bit signed ints whose sums and products wrap around on overflow, as
// 32-bit hardware arithmetic does, instead of being undefined. Division truncates toward zero,
// as the built-in "/" does; the rules only ever divide by 100.

#include <cstdint>

namespace tarnwick {

inline std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

inline std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

inline std::int32_t WrappingMultiply(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace tarnwick
