#pragma once

#include <cstdint>

namespace tarnwick::engine {

// The size of the drawing surface in pixels: the window's drawable size, or the offscreen
// surface of a headless run. Layout reads it; the application sets it.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Bumped whenever the size changes, so layouts know to recompute.
    static std::uint64_t version() { return version_; }
    static void SetSize(int width, int height);

private:
    static inline int width_ = 1920;
    static inline int height_ = 1080;
    static inline std::uint64_t version_ = 1;
};

}  // namespace tarnwick::engine
