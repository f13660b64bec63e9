/*
 * Folds the fields of a request into one hash that agrees with its equality: equal requests give
 * equal hashes, so a field added to the request can be left out here without breaking lookups,
 * only with more collisions.
 */
#include "platform/text/LayoutRequest.h"

#include <cstdint>
#include <cstring>

namespace tarnwick::engine {
namespace {

void Mix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2);
}

std::size_t Bits(float value) {
    if (value == 0.0f) {
        value = 0.0f;  // +0 and -0 compare equal, so they must hash alike
    }
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

std::size_t Hash(const LayoutRequest& request) {
    std::size_t seed = std::hash<std::string>{}(request.text);
    Mix(seed, Bits(request.fontSize));
    Mix(seed, Bits(request.width));
    Mix(seed, Bits(request.height));
    Mix(seed, request.wrap ? 1 : 0);
    Mix(seed, static_cast<std::size_t>(request.horizontalAlignment));
    Mix(seed, static_cast<std::size_t>(request.verticalAlignment));
    Mix(seed, static_cast<std::size_t>(request.direction));
    Mix(seed, Bits(request.lineSpacing));
    Mix(seed, request.rightToLeftLayout ? 1 : 0);
    // An absent range mixes in nothing. Requests that still collide are told apart by the full
    // comparison in the hash map.
    if (request.bestFit) {
        Mix(seed, Bits(request.bestFit->min));
        Mix(seed, Bits(request.bestFit->max));
    }
    return seed;
}

}  // namespace tarnwick::engine
