/*
 * Holds the process-wide variant and passes a change on to the portrait rectangles; Update chooses
 * from the screen size, and Set does the switching.
 */
#include "platform/ui/LayoutVariant.h"

#include "platform/core/ChangeTracker.h"
#include "platform/ui/PortraitRect.h"

namespace tarnwick::engine {
namespace {
LayoutVariant current = LayoutVariant::Landscape;
}  // namespace

LayoutVariant LayoutVariants::Current() {
    return current;
}

LayoutVariant LayoutVariants::ChooseFor(int width, int height, LayoutVariant shown) {
    if (width <= 0 || height <= 0) {
        return shown;
    }
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // The shown variant has the advantage: at 1000 wide, landscape holds at a height of 1040 and
    // gives way at 1060. An empty size changes nothing.
    if (shown == LayoutVariant::Landscape) {
        return h > w * HYSTERESIS ? LayoutVariant::Portrait : LayoutVariant::Landscape;
    }
    return w > h * HYSTERESIS ? LayoutVariant::Landscape : LayoutVariant::Portrait;
}

bool LayoutVariants::Update(int width, int height) {
    const LayoutVariant chosen = ChooseFor(width, height, current);
    if (chosen == current) {
        return false;
    }
    Set(chosen);
    return true;
}

void LayoutVariants::Set(LayoutVariant variant) {
    if (variant == current) {
        return;
    }
    // Stored before the rectangles move, so Current already gives the new variant during ApplyAll.
    current = variant;
    PortraitRect::ApplyAll(variant);
    ChangeTracker::Touch();
}

}  // namespace tarnwick::engine
