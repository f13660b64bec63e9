/*
 * Keeps one process-wide random state, seeded from system entropy on first use and replaced whole
 * by SetProcessSeed. NextSeed advances a seed stream while Range draws from a separate engine, so
 * neither shifts the other's sequence. Both start from the same process seed.
 */
#include "platform/random/Random.h"

#include <random>

namespace tarnwick::engine {
namespace {
struct ProcessRandom {
    std::uint64_t seed;
    std::uint64_t seedStream;
    RandomEngine engine;

    explicit ProcessRandom(std::uint64_t s)
        : seed(s), seedStream(s), engine(s ^ 0x9e3779b97f4a7c15ULL) {}
};

ProcessRandom& State() {
    static ProcessRandom state(Random::EntropySeed());
    return state;
}

// SplitMix64: turns consecutive stream positions into well-spread seeds.
std::uint64_t SplitMix(std::uint64_t& position) {
    // The step is odd, so the position takes all 2^64 values before repeating; the mixing below is
    // reversible, so the seeds don't repeat sooner.
    std::uint64_t z = (position += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30U)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27U)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31U);
}
}  // namespace

std::uint64_t Random::EntropySeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32U) ^ device();
}

std::uint64_t Random::ProcessSeed() {
    return State().seed;
}

void Random::SetProcessSeed(std::uint64_t seed) {
    State() = ProcessRandom(seed);
}

std::uint64_t Random::NextSeed() {
    return SplitMix(State().seedStream);
}

float Random::Range(float minValue, float maxValue) {
    return State().engine.NextFloat(minValue, maxValue);
}

std::int32_t Random::Range(std::int32_t minValue, std::int32_t maxValue) {
    return State().engine.NextInt(minValue, maxValue);
}

}  // namespace tarnwick::engine
