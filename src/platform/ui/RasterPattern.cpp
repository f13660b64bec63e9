/*
 * Paints a fixed chart into a bitmap once, in Awake, and hands it as a sprite to the Image on the
 * same object. The size fields are read only then, so later changes to them do not redraw it.
 */
#include "platform/ui/RasterPattern.h"

#include "platform/core/GameObject.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentType.h"
#include "platform/ui/Image.h"

namespace tarnwick::engine {

void RasterPattern::DescribeType(ComponentType& type) {
    type.Field("width", &RasterPattern::width, "bitmap width in pixels")
        .Field("height", &RasterPattern::height, "bitmap height in pixels")
        .Field("thickness", &RasterPattern::thickness, "disc radius of the curve's segments");
}

void RasterPattern::Awake() {
    bitmap_ = std::make_shared<Bitmap>(width, height, Color::Clear());
    const Color ink = Color::FromBytes(0x22, 0x22, 0x22);
    const Color teal = Color::FromBytes(0x00, 0xa6, 0xa6);
    const Color coral = Color::FromBytes(0xff, 0x5a, 0x5f);
    // Chart coordinates: y grows down from the top edge; the capacity line sits at mid-height.
    bitmap_->DrawLine(0, height / 2, width, height / 2, 1, teal);
    int previousX = 10;
    int previousY = height - 20;
    for (int step = 1; step <= 12; ++step) {
        const int x = 10 + step * (width - 20) / 12;
        // A parabola, multiplied before dividing to keep integer precision. At height 300 the
        // curve starts at y 280, reaches 280 - 36 * 260 / 144 = 215 at step 6 and ends at 20.
        const int y = height - 20 - (step * step * (height - 40)) / 144;
        bitmap_->DrawLine(previousX, previousY, x, y, thickness, ink);
        previousX = x;
        previousY = y;
    }
    for (int dot = 0; dot < 6; ++dot) {
        bitmap_->DrawFilledCircle(previousX - 30 + dot * 12, 12 + dot * 4, 3, coral);
    }
    bitmap_->Upload();
    // Without an Image the bitmap is still drawn and kept, and bitmap() returns it.
    if (Image* image = gameObject().GetComponent<Image>()) {
        image->SetSprite(bitmap_->ToSprite({0.5f, 0.5f}, 100.0f));
    }
}

}  // namespace tarnwick::engine
