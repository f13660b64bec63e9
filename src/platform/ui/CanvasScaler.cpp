/*
 * Works out how many screen pixels one canvas unit covers and, from that, how large the canvas is.
 * ScaleFor takes the reference size of the current layout variant, and CanvasSizeFor divides the
 * screen by its result, so the two agree for the same screen.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/scene/ComponentType.h"
#include "platform/ui/LayoutVariant.h"

#include <algorithm>

namespace tarnwick::engine {

void CanvasScaler::DescribeType(ComponentType& type) {
    type.Field("referenceResolution", &CanvasScaler::referenceResolution,
               "the canvas size the layout is authored for")
        .Field("portraitReferenceResolution", &CanvasScaler::portraitReferenceResolution,
               "the canvas size the portrait arrangement is authored for; 0,0 keeps the other")
        .EnumField("screenMatchMode", &CanvasScaler::screenMatchMode,
                   {{"Expand", ScreenMatchMode::Expand},
                    {"Shrink", ScreenMatchMode::Shrink},
                    {"ConstantPixelSize", ScreenMatchMode::ConstantPixelSize}},
                   "how the canvas fits screens of another shape")
        .Field("scaleFactor", &CanvasScaler::scaleFactor, "pixels per unit in ConstantPixelSize");
}

Vector2 CanvasScaler::ActiveReferenceResolution() const {
    // Both sides must be positive; a half-filled size such as (1080, 0) counts as not given.
    const bool portraitGiven =
        portraitReferenceResolution.x > 0.0f && portraitReferenceResolution.y > 0.0f;
    return LayoutVariants::Current() == LayoutVariant::Portrait && portraitGiven
               ? portraitReferenceResolution
               : referenceResolution;
}

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
    const Vector2 reference = ActiveReferenceResolution();
    if (screenMatchMode == ScreenMatchMode::ConstantPixelSize || reference.x <= 0.0f ||
        reference.y <= 0.0f) {
        // A reference without a positive area ends here in any mode, which keeps it out of the
        // divisions below.
        return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    }
    const float horizontal = static_cast<float>(screenWidth) / reference.x;
    const float vertical = static_cast<float>(screenHeight) / reference.y;
    // A 1280x1080 screen with a 1920x1080 reference has ratios 0.667 and 1. Expand takes 0.667,
    // for a canvas of about 1920x1620; Shrink takes 1, for 1280x1080.
    return screenMatchMode == ScreenMatchMode::Expand ? std::min(horizontal, vertical)
                                                      : std::max(horizontal, vertical);
}

Vector2 CanvasScaler::CanvasSizeFor(int screenWidth, int screenHeight) const {
    const float scale = ScaleFor(screenWidth, screenHeight);
    return {static_cast<float>(screenWidth) / scale, static_cast<float>(screenHeight) / scale};
}

}  // namespace tarnwick::engine
