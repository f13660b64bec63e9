#pragma once

#include "platform/render/Texture.h"

#include <cstddef>
#include <string>

namespace tarnwick::testing {

// Where two pictures first differ ("pixel (x, y)" or "sizes differ"); empty when they are the
// same to the byte. Reads better in a failure than a comparison of whole pixel vectors.
inline std::string FirstPixelDifference(const engine::Texture& expected,
                                        const engine::Texture& actual) {
    if (expected.width() != actual.width() || expected.height() != actual.height()) {
        return "sizes differ";
    }
    const auto& a = expected.pixels();
    const auto& b = actual.pixels();
    const auto width = static_cast<std::size_t>(expected.width());
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            const std::size_t pixel = i / engine::Texture::BYTES_PER_PIXEL;
            return "pixel (" + std::to_string(pixel % width) + ", " +
                   std::to_string(pixel / width) + ")";
        }
    }
    return {};
}

}  // namespace tarnwick::testing
