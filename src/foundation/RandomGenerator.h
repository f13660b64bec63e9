#pragma once

#include "platform/random/RandomEngine.h"

#include <cstdint>

namespace tarnwick {

// Class-wide random helpers over one shared generator, seeded from the process seed on first use.
class RandomGenerator {
public:
    static engine::RandomEngine& GetRandomGenerator();
    // Uniform with minValue <= result < maxValue; minValue when both are equal.
    static std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);
    // 0..99.
    static std::int32_t NextProbability() { return Next(0, 100); }
    // Uniform in [min, max], both ends included.
    static float GetRandom(float min, float max);
    // Uniform with min <= result < max.
    static std::int32_t GetRandom(std::int32_t min, std::int32_t max);
};

}  // namespace tarnwick
