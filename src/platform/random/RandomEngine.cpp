/*
 * Produces 32-bit values and maps them onto integer and float ranges. The seed sets both the
 * starting state and the increment. Both range functions go through Bounded, which may redraw, so
 * one call can advance the state several steps.
 */
#include "platform/random/RandomEngine.h"

namespace tarnwick::engine {

RandomEngine::RandomEngine(std::uint64_t seed) : increment_((seed << 1U) | 1U) {
    (*this)();
    state_ += seed ^ 0xda3e39cb94b95bdbULL;
    (*this)();
}

RandomEngine::result_type RandomEngine::operator()() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<std::uint32_t>(old >> 59U);
    // The mask turns a shift of 32, which would be undefined, into 0 when rotation is 0.
    return (xorShifted >> rotation) | (xorShifted << ((32U - rotation) & 31U));
}

std::uint32_t RandomEngine::Bounded(std::uint32_t bound) {
    // Rejection sampling: unbiased for every bound.
    const std::uint32_t threshold = (0U - bound) % bound;
    for (;;) {
        const std::uint32_t value = (*this)();
        // The lowest 2^32 mod bound values are redrawn so that each remainder is equally likely:
        // for bound 6, values 0 to 3 are rejected.
        if (value >= threshold) {
            return value % bound;
        }
    }
}

std::int32_t RandomEngine::NextInt(std::int32_t minValue, std::int32_t maxValue) {
    if (maxValue <= minValue) {
        return minValue;
    }
    // Subtracting in 64 bits avoids signed overflow for ranges wider than 2^31 - 1.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxValue) - minValue);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(minValue) + Bounded(span));
}

float RandomEngine::NextFloat(float minValue, float maxValue) {
    // 24 random bits over [0, 2^24] inclusive, so both ends can be drawn.
    const float unit =
        static_cast<float>(Bounded((1U << 24U) + 1U)) / static_cast<float>(1U << 24U);
    return minValue + (maxValue - minValue) * unit;
}

}  // namespace tarnwick::engine
