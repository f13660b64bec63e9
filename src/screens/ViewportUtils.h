#pragma once

#include "platform/math/Vector2.h"

namespace tarnwick {
namespace engine {
class GameObject;
}

// Measures the part of a scaled canvas the screen shows.
class ViewportUtils {
public:
    // The visible size of `canvas` in canvas units, from its CanvasScaler's reference
    // resolution and the screen size (the reference grows along the screen's longer relative
    // side). A canvas without a scaler shows one unit per pixel; a screen without a size shows the
    // reference. Logs the size at info level.
    static engine::Vector2 MeasureViewport(const engine::GameObject& canvas);
};

}  // namespace tarnwick
