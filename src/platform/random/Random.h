#pragma once

#include "platform/random/RandomEngine.h"

#include <cstdint>

namespace tarnwick::engine {

// The process's randomness: one seed (random at start, or given with --seed) from which every
// generator the game creates draws its own seed, so that a run can be reproduced.
class Random {
public:
    static std::uint64_t ProcessSeed();
    // Reseeds the process: the seed stream and the engine's own generator start over.
    static void SetProcessSeed(std::uint64_t seed);
    // A seed for a new generator, the next of the stream derived from the process seed.
    static std::uint64_t NextSeed();

    // Uniform float in [minValue, maxValue], both ends included.
    static float Range(float minValue, float maxValue);
    // Uniform integer with minValue <= result < maxValue; minValue when the range is empty.
    static std::int32_t Range(std::int32_t minValue, std::int32_t maxValue);
    // A seed from the operating system's entropy source.
    static std::uint64_t EntropySeed();
};

}  // namespace tarnwick::engine
