/*
 * Draws integers for Next from one lazily created engine, while both GetRandom overloads go
 * straight to engine::Random without using that engine.
 */
#include "foundation/RandomGenerator.h"

#include "platform/random/Random.h"

#include <memory>

namespace tarnwick {

engine::RandomEngine& RandomGenerator::GetRandomGenerator() {
    // Static, so that successive draws continue one sequence instead of reseeding.
    static std::unique_ptr<engine::RandomEngine> generator;
    if (!generator) {
        generator = std::make_unique<engine::RandomEngine>(engine::Random::NextSeed());
    }
    return *generator;
}

std::int32_t RandomGenerator::Next(std::int32_t minValue, std::int32_t maxValue) {
    return GetRandomGenerator().NextInt(minValue, maxValue);
}

float RandomGenerator::GetRandom(float min, float max) {
    return engine::Random::Range(min, max);
}

std::int32_t RandomGenerator::GetRandom(std::int32_t min, std::int32_t max) {
    return engine::Random::Range(min, max);
}

}  // namespace tarnwick
