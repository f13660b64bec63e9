#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace tarnwick::engine {

class ComponentType;

// Sizes a root canvas for the screen. Expand: the whole reference resolution stays visible and
// the canvas grows along the screen's longer relative side (scale = the smaller of the two
// ratios). Shrink: the canvas is cut along the shorter side (the larger ratio). ConstantPixelSize:
// one canvas unit is `scaleFactor` pixels. In the portrait layout variant the canvas is sized
// for `portraitReferenceResolution` instead (when one is given).
class CanvasScaler : public Component {
public:
    enum class ScreenMatchMode { Expand, Shrink, ConstantPixelSize };

    static void DescribeType(ComponentType& type);

    Vector2 referenceResolution{1920.0f, 1080.0f};
    // The reference in the portrait variant; (0, 0) keeps referenceResolution.
    Vector2 portraitReferenceResolution{0.0f, 0.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float scaleFactor = 1.0f;

    // The reference resolution of the current layout variant.
    Vector2 ActiveReferenceResolution() const;
    // Pixels per canvas unit for a screen of that size.
    float ScaleFor(int screenWidth, int screenHeight) const;
    // The canvas size in canvas units for a screen of that size.
    Vector2 CanvasSizeFor(int screenWidth, int screenHeight) const;
};

}  // namespace tarnwick::engine
