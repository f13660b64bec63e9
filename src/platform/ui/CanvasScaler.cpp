/*
 * Works out how many pixels one canvas unit covers on a given screen, then divides the screen size
 * by that scale to get the canvas size in units.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/scene/ComponentType.h"

#include <algorithm>

namespace tarnwick::engine {

void CanvasScaler::DescribeType(ComponentType& type) {
    type.Field("referenceResolution", &CanvasScaler::referenceResolution,
               "the canvas size the layout is authored for")
        .EnumField("screenMatchMode", &CanvasScaler::screenMatchMode,
                   {{"Expand", ScreenMatchMode::Expand},
                    {"Shrink", ScreenMatchMode::Shrink},
                    {"ConstantPixelSize", ScreenMatchMode::ConstantPixelSize}},
                   "how the canvas fits screens of another shape")
        .Field("scaleFactor", &CanvasScaler::scaleFactor, "pixels per unit in ConstantPixelSize");
}

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
    // A reference side of zero or less cannot be divided by, so it falls back to the constant
    // scale, and a scale factor that is not positive falls back to 1.
    if (screenMatchMode == ScreenMatchMode::ConstantPixelSize || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    }
    // With a 1920x1080 reference on a 1280x1024 screen the ratios are about 0.667 and 0.948.
    // Expand takes 0.667, giving a canvas of 1920x1536; Shrink takes 0.948, giving 1350x1080.
    const float horizontal = static_cast<float>(screenWidth) / referenceResolution.x;
    const float vertical = static_cast<float>(screenHeight) / referenceResolution.y;
    return screenMatchMode == ScreenMatchMode::Expand ? std::min(horizontal, vertical)
                                                      : std::max(horizontal, vertical);
}

Vector2 CanvasScaler::CanvasSizeFor(int screenWidth, int screenHeight) const {
    const float scale = ScaleFor(screenWidth, screenHeight);
    return {static_cast<float>(screenWidth) / scale, static_cast<float>(screenHeight) / scale};
}

}  // namespace tarnwick::engine
