/*
 * Works out how many canvas units the screen shows by stretching the reference resolution along
 * one axis until it has the screen's proportions.
 */
#include "screens/ViewportUtils.h"

#include "platform/core/GameObject.h"
#include "platform/device/Screen.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasScaler.h"

namespace tarnwick {

engine::Vector2 ViewportUtils::MeasureViewport(const engine::GameObject& canvas) {
    const auto screenWidth = static_cast<float>(engine::Screen::width());
    const auto screenHeight = static_cast<float>(engine::Screen::height());
    const auto* scaler = canvas.GetComponent<engine::CanvasScaler>();
    const engine::Vector2 reference = scaler != nullptr
                                          ? scaler->ActiveReferenceResolution()
                                          : engine::Vector2{screenWidth, screenHeight};
    if (screenWidth <= 0.0f || screenHeight <= 0.0f) {
        engine::Log::Warning("viewport: the screen has no size; the reference {} , {} is used",
                             reference.x, reference.y);
        return reference;
    }
    // Canvas units per pixel on each axis; the larger ratio applies to both, so neither side falls
    // below the reference. For a 1920 x 1080 reference, a 1024 x 768 screen gives 1.875 and
    // 1.40625, hence 1920 x 1440, while 2400 x 1080 gives 0.8 and 1, hence 2400 x 1080.
    const float a = reference.x / screenWidth;
    const float b = reference.y / screenHeight;
    engine::Vector2 size = reference;
    if (a > b) {
        size.y = reference.y * a / b;
    } else {
        size.x = reference.x * b / a;
    }
    engine::Log::Info("viewport: {} , {}", size.x, size.y);
    return size;
}

}  // namespace tarnwick
