#pragma once

#include <cstdint>
#include <limits>

namespace tarnwick::engine {

// A small, fast pseudo-random generator (PCG32) with its own range functions, so a seed gives
// the same sequence with every standard library and on every platform.
class RandomEngine {
public:
    using result_type = std::uint32_t;

    explicit RandomEngine(std::uint64_t seed = 0x853c49e6748fea9bULL);

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    result_type operator()();

    // Uniform integer with minValue <= result < maxValue; minValue when the range is empty.
    std::int32_t NextInt(std::int32_t minValue, std::int32_t maxValue);
    // Uniform float in [minValue, maxValue], both ends included.
    float NextFloat(float minValue, float maxValue);

private:
    std::uint32_t Bounded(std::uint32_t bound);

    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

}  // namespace tarnwick::engine
