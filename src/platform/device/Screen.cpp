/*
 * Stores the surface size and bumps the version when the requested size differs from the stored
 * one.
 */
#include "platform/device/Screen.h"

namespace tarnwick::engine {

void Screen::SetSize(int width, int height) {
    if (width == width_ && height == height_) {
        return;
    }
    // Sizes below 1 are raised to 1, so (0, 600) is stored as 1 by 600.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    ++version_;
}

}  // namespace tarnwick::engine
